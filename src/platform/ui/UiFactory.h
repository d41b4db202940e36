#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <string>

#include "platform/Color.h"
#include "platform/ui/Label.h"

class GameObject;
class World;

// Small builders for widgets made in code. Every widget gets a RectTransform placed by a Place.
class UiFactory {
  public:
    // Where a widget sits in its parent.
    struct Place {
        glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        glm::vec2 position{0, 0};  // anchoredPosition
        glm::vec2 size{100, 100};  // sizeDelta

        // Hanging from one point of the parent (such as {0, 1}, the top-left corner), which is also its
        // pivot.
        static Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
        // Centred on the parent's centre plus an offset.
        static Place centered(glm::vec2 size, glm::vec2 offset = {0, 0});
        // Over the whole parent with insets.
        static Place fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    };

    // The root "Canvas" of a world's interface: a UiCanvas over the reference screen.
    static GameObject& canvas(World& world, int windowW = 1280, int windowH = 720);
    // A bare widget (a RectTransform only): a container.
    static GameObject& node(GameObject& parent, const std::string& name, const Place& place);
    // A panel: a rounded background image and a CanvasGroup for its fades.
    static GameObject& panel(GameObject& parent, const std::string& name, const Place& place,
                             Color background, float cornerRadius = 16);
    static GameObject& image(GameObject& parent, const std::string& name, const Place& place, Color color,
                             const std::string& sprite = "", bool raycastTarget = false);
    static GameObject& label(GameObject& parent, const std::string& name, const Place& place,
                             const std::string& text, float fontSize = 24, Color color = {},
                             Label::Align align = Label::Align::Center);
    // A rounded button with its caption as child 0 (named `captionName`, or name + "_text"). The logical
    // button takes the widget's name.
    static GameObject& button(GameObject& parent, const std::string& name, const Place& place,
                              const std::string& caption, Color color, std::function<void()> onClick = {},
                              float fontSize = 24, const std::string& captionName = "");

    // A vertical scroll view: `view` clips and takes the wheel and drags (its background catches them
    // between rows); rows go under `content`, which a grid of `cellSize` cells lays out (`columns` 0: as
    // many as fit).
    struct ScrollGrid {
        GameObject& view;
        GameObject& content;
    };
    static ScrollGrid scrollGrid(GameObject& parent, const std::string& name, const Place& place,
                                 glm::vec2 cellSize, int columns = 1, Color background = {0, 0, 0, 0},
                                 glm::vec2 spacing = {8, 8});
};
