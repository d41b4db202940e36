/*
 * Builds widgets in layers: node() and stretched() create a child with its RectTransform, image()
 * and label() add a component to an existing object, and box(), text() and button() combine them.
 * The builders keep no state and return a reference to what they made, so a caller can adjust it
 * afterwards, as titleBar() does with its close button.
 */
#include "ui/UiSkin.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"

GameObject& UiSkin::node(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size) {
    GameObject& obj = parent.createChild(name);
    auto& rt = obj.addComponent<RectTransform>();
    // Equal anchors make sizeDelta the plain size. With the pivot at the same point, anchor {1,
    // 0.5} and pos {-10, 0} put the widget's right edge 10 inside the parent's right edge.
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return obj;
}

RectTransform& UiSkin::panelRoot(GameObject& root, glm::vec2 size) {
    auto& rt = root.addComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = {0, kRoomLift};
    return rt;
}

GameObject& UiSkin::panel(GameObject& canvas, const std::string& name, glm::vec2 size, Color color) {
    GameObject& root = canvas.createChild(name);
    panelRoot(root, size);
    root.addComponent<CanvasGroup>();
    image(root, color, 24);
    return root;
}

GameObject& UiSkin::stretched(GameObject& parent, const std::string& name, float left, float bottom,
                              float right, float top) {
    GameObject& obj = parent.createChild(name);
    obj.addComponent<RectTransform>().stretch(left, bottom, right, top);
    return obj;
}

Image& UiSkin::image(GameObject& obj, Color color, float radius, bool raycast) {
    auto& img = obj.addComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.raycastTarget = raycast;
    return img;
}

GameObject& UiSkin::box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size, Color color, float radius, bool raycast) {
    GameObject& obj = node(parent, name, anchor, pos, size);
    image(obj, color, radius, raycast);
    return obj;
}

Label& UiSkin::label(GameObject& obj, const std::string& text, float fontSize, Color color) {
    auto& l = obj.addComponent<Label>();
    l.text = text;
    l.fontSize = fontSize;
    l.color = color;
    return l;
}

GameObject& UiSkin::text(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size, const std::string& text, float fontSize, Color color) {
    GameObject& obj = node(parent, name, anchor, pos, size);
    label(obj, text, fontSize, color);
    return obj;
}

GameObject& UiSkin::button(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                           glm::vec2 size, Color color, const std::string& caption, float fontSize,
                           const std::string& captionName) {
    // The corner radius follows the height: a button 50 high gets a radius of 14.
    GameObject& obj = box(parent, name, anchor, pos, size, color, size.y * 0.28f);
    obj.addComponent<UIButton>(name);
    GameObject& cap = stretched(obj, captionName.empty() ? name + "_text" : captionName, 6, 2, 6, 2);
    Label& l = label(cap, caption, fontSize, kText);
    l.wrap = false;
    return obj;
}

GameObject& UiSkin::titleBar(GameObject& panel, float height, const std::string& title) {
    GameObject& up = panel.createChild("up");
    auto& rt = up.addComponent<RectTransform>();
    // Anchoring to both top corners stretches the bar across the panel, so a sizeDelta.x of 0
    // means exactly the panel's width. The pivot on the top edge makes the height extend
    // downwards.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, height};
    image(up, kTitleBar, 16);
    // Created before the close button to stay child 0. The side insets leave room for that button:
    // at height 60 it is 44 wide and reaches 54 in from the right.
    GameObject& t = stretched(up, "up_title", 70, 0, 70, 0);
    Label& l = label(t, title, height * 0.5f, kTitleText);
    l.wrap = false;
    const float d = height - 16;
    GameObject& close = button(up, "CloseButton", {1, 0.5f}, {-10, 0}, {d, d}, kRed, "×", d * 0.7f);
    // Half the side turns the square into a circle, replacing the radius button() chose: at height
    // 60 it goes from 12.32 to 22.
    close.getComponent<Image>()->cornerRadius = d * 0.5f;
    return up;
}

// Alpha is kept and nothing is clamped, so a k above 1 brightens and can push a channel past 1.
Color UiSkin::darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color UiSkin::withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
