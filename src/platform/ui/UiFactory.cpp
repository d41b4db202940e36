/*
 * Builds widgets as child objects with their components already set up. The builders for widgets
 * under a parent go through node, which creates the child and copies the Place into its
 * RectTransform; the richer ones then add images, labels, buttons or scrolling on top. The
 * returned references point to objects held in the parent's tree, so callers can go on adding
 * children or components.
 */
#include "platform/ui/UiFactory.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiCanvas.h"

UiFactory::Place UiFactory::Place::at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, anchor, anchor, position, size};
}

UiFactory::Place UiFactory::Place::centered(glm::vec2 size, glm::vec2 offset) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
}

// In a parent 200 wide, insets of 10 left and 30 right give a size of 200 - 40 = 160 and move the
// centre by -10, so the widget spans 10 to 170.
UiFactory::Place UiFactory::Place::fill(float left, float bottom, float right, float top) {
    // Pivot in the middle: the centre moves by half the difference of opposite insets.
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}

GameObject& UiFactory::canvas(World& world, int windowW, int windowH) {
    GameObject& root = world.create("Canvas");
    // Stretching with no insets makes the root's rectangle the whole reference screen, which the
    // anchors of its children refer to.
    root.addComponent<RectTransform>().stretch();
    root.addComponent<UiCanvas>().setWindowSize(windowW, windowH);
    return root;
}

GameObject& UiFactory::node(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& obj = parent.createChild(name);
    auto& rt = obj.addComponent<RectTransform>();
    rt.anchorMin = place.anchorMin;
    rt.anchorMax = place.anchorMax;
    rt.pivot = place.pivot;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    return obj;
}

GameObject& UiFactory::panel(GameObject& parent, const std::string& name, const Place& place,
                             Color background, float cornerRadius) {
    GameObject& obj = node(parent, name, place);
    obj.addComponent<CanvasGroup>();
    auto& img = obj.addComponent<Image>();
    img.color = background;
    img.cornerRadius = cornerRadius;
    return obj;
}

GameObject& UiFactory::image(GameObject& parent, const std::string& name, const Place& place, Color color,
                             const std::string& sprite, bool raycastTarget) {
    GameObject& obj = node(parent, name, place);
    auto& img = obj.addComponent<Image>();
    img.color = color;
    img.sprite = sprite;
    img.raycastTarget = raycastTarget;
    return obj;
}

GameObject& UiFactory::label(GameObject& parent, const std::string& name, const Place& place,
                             const std::string& text, float fontSize, Color color, Label::Align align) {
    GameObject& obj = node(parent, name, place);
    auto& l = obj.addComponent<Label>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    l.align = align;
    return obj;
}

GameObject& UiFactory::button(GameObject& parent, const std::string& name, const Place& place,
                              const std::string& caption, Color color, std::function<void()> onClick,
                              float fontSize, const std::string& captionName) {
    GameObject& obj = node(parent, name, place);
    auto& img = obj.addComponent<Image>();
    img.color = color;
    img.cornerRadius = 10;
    auto& b = obj.addComponent<UIButton>(name);
    // An empty function is not registered, so a button built without onClick starts with no
    // listener from here.
    if (onClick) b.button.addListener(std::move(onClick));
    // The caption is the first child of the new object, inset by 6 px at the sides and 4 px above
    // and below.
    label(obj, captionName.empty() ? name + "_text" : captionName, Place::fill(6, 4, 6, 4), caption,
          fontSize);
    return obj;
}

UiFactory::ScrollGrid UiFactory::scrollGrid(GameObject& parent, const std::string& name, const Place& place,
                                            glm::vec2 cellSize, int columns, Color background,
                                            glm::vec2 spacing) {
    GameObject& view = image(parent, name, place, background, "", true);
    // The name matters: in a copied view, ScrollRect::awake looks for "content" to replace a
    // pointer into the template's tree. The zero width becomes the full view width once apply
    // spreads the anchors.
    GameObject& content = node(view, "content", Place::at({0, 1}, {0, 0}, {0, 0}));
    auto& grid = content.addComponent<GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.constraintCount = columns;
    grid.spacing = spacing;
    auto& scroll = view.addComponent<ScrollRect>();
    // Must be set before apply, which returns at once while content is null.
    scroll.content = &content;
    scroll.apply();  // content stretched across the view's width, hanging from its top
    return {view, content};
}
