#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "platform/Color.h"

class GameObject;
class Image;
class Label;
class RectTransform;
class UIButton;

// The game's interface look in one place: the palette of the dark-blue panels, their title bars and
// buttons, and small builders that make widgets in that look. Positions are reference pixels; `anchor`
// picks the point of the parent the widget hangs from and also serves as its pivot unless told otherwise.
class UiSkin {
  public:
    // Palette.
    static constexpr Color kPanel{0.055f, 0.098f, 0.212f, 0.94f};
    static constexpr Color kBox{0.085f, 0.145f, 0.3f, 1.0f};
    static constexpr Color kPanelEdge{0.32f, 0.55f, 0.95f, 0.85f};
    static constexpr Color kTitleBar{0.098f, 0.204f, 0.439f, 1.0f};
    static constexpr Color kInset{0.035f, 0.063f, 0.149f, 0.85f};
    static constexpr Color kDim{0.0f, 0.0f, 0.03f, 0.55f};
    static constexpr Color kText{0.93f, 0.96f, 1.0f, 1.0f};
    static constexpr Color kTextSoft{0.66f, 0.75f, 0.9f, 1.0f};
    static constexpr Color kTitleText{1.0f, 0.92f, 0.62f, 1.0f};
    static constexpr Color kBlue{0.15f, 0.49f, 0.92f, 1.0f};
    static constexpr Color kGreen{0.16f, 0.68f, 0.42f, 1.0f};
    static constexpr Color kGrey{0.34f, 0.39f, 0.5f, 1.0f};
    static constexpr Color kRed{0.86f, 0.27f, 0.31f, 1.0f};
    static constexpr Color kGold{1.0f, 0.76f, 0.16f, 1.0f};
    static constexpr Color kGoldDeep{0.85f, 0.55f, 0.05f, 1.0f};
    static constexpr Color kDiamond{0.33f, 0.86f, 1.0f, 1.0f};
    static constexpr Color kDiamondDeep{0.12f, 0.52f, 0.86f, 1.0f};
    static constexpr Color kIron{0.68f, 0.72f, 0.78f, 1.0f};
    static constexpr Color kIronDeep{0.38f, 0.42f, 0.49f, 1.0f};
    static constexpr Color kVip{0.98f, 0.66f, 0.12f, 1.0f};

    // The room a panel has on the screen: between the resource bar along the top and the menu bar along
    // the bottom, clear of the floor buttons on the left and the side buttons on the right. kRoomLift is
    // how far its centre sits above the screen's centre.
    static constexpr glm::vec2 kRoom{1000, 512};
    static constexpr float kRoomLift = 23;
    // A panel's root: its RectTransform of `size` (at most kRoom), centred in the room.
    static RectTransform& panelRoot(GameObject& root, glm::vec2 size);
    // A panel under the canvas: its root named `name` with panelRoot's RectTransform, a CanvasGroup and
    // the rounded panel background in `color`.
    static GameObject& panel(GameObject& canvas, const std::string& name, glm::vec2 size, Color color = kPanel);

    // A plain widget: a RectTransform hanging from `anchor` of the parent, pivot at the same point.
    static GameObject& node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size);
    // A widget stretched over its parent with insets (left, bottom, right, top).
    static GameObject& stretched(GameObject& parent, const std::string& name, float left = 0,
                                 float bottom = 0, float right = 0, float top = 0);
    // A filled, rounded rectangle.
    static Image& image(GameObject& obj, Color color, float radius, bool raycast = true);
    static GameObject& box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, Color color, float radius, bool raycast = true);
    // A text label filling its widget.
    static Label& label(GameObject& obj, const std::string& text, float fontSize, Color color);
    static GameObject& text(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                            glm::vec2 size, const std::string& text, float fontSize, Color color);
    // A rounded button with its caption label as its first child, named `captionName` (or name + "_text").
    static GameObject& button(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size, Color color, const std::string& caption = "",
                              float fontSize = 26, const std::string& captionName = "");

    // The title bar "up" along the top of a panel: its title label (child 0) and its round close button
    // "CloseButton" (child 1). Returns the bar.
    static GameObject& titleBar(GameObject& panel, float height, const std::string& title);

    static Color darker(Color c, float k);
    static Color withAlpha(Color c, float a);
};
