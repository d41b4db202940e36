#pragma once
#include <glm/vec2.hpp>

#include "platform/Component.h"

class GameObject;

// A rectangle on the interface layer, in pixels of the 1280x720 reference screen with the origin at the
// bottom-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    // Left and bottom edges inside, right and top edges outside, so neighbouring cells never share a point.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The overlap of two rectangles (zero size when they do not meet).
    UiRect intersect(const UiRect& o) const;
};

// Where a widget sits: anchors into its parent's rectangle, a pivot, an offset and a size, and a local
// scale around the pivot that its children inherit. A widget whose parent has no RectTransform is laid out
// in the whole reference screen.
class RectTransform : public ComponentBase<RectTransform> {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor point, reference px
    glm::vec2 sizeDelta{100, 100};     // size (minus the anchors' span)
    float scale = 1.0f;  // local scale (the panel's "world scale along x" is the product up the chain)

    // This widget's rectangle on the reference screen, scales applied.
    UiRect rect() const;
    // rect().w, rect().h.
    glm::vec2 size() const;
    // The size before any scale: the anchors' span of the parent plus sizeDelta.
    glm::vec2 localSize() const;
    float worldScale() const;
    // Moves the widget so its pivot sits at a screen point (reference px, bottom-left).
    void setScreenPosition(glm::vec2 p);
    glm::vec2 screenPosition() const;

    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // A laid-out widget: where its pivot is on the screen, its unscaled size, its pivot and its world
    // scale. Tree walks (drawing, hit tests) pass frames down instead of climbing to the root each time.
    struct Frame {
        glm::vec2 pivotScreen{0, 0};
        glm::vec2 size{0, 0};
        glm::vec2 pivot{0, 0};
        float scale = 1;
        UiRect rect() const;
    };
    // The frame a widget without a RectTransform parent sits in: the reference screen.
    static Frame screenFrame();
    // This widget's frame inside its parent's frame.
    Frame frameIn(const Frame& parent) const;
    // This widget's frame, found by walking up to the root.
    Frame frame() const;
    // The frame of the parent (the screen when the parent has no RectTransform).
    Frame parentFrame() const;
};
