/*
 * Resolves anchored rectangles into screen coordinates. Each query asks the parent for its frame,
 * climbing until a parent is missing or has no RectTransform, then works back down, multiplying
 * scales on the way. Nothing is cached, so a changed field shows in the next query.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/UiCanvas.h"

UiRect UiRect::intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that don't overlap would give a negative extent; clamping makes it an empty one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRect RectTransform::Frame::rect() const {
    const glm::vec2 s = size * scale;
    const glm::vec2 origin = pivotScreen - pivot * s;
    return {origin.x, origin.y, s.x, s.y};
}

RectTransform::Frame RectTransform::screenFrame() {
    return {{0, 0}, {UiCanvas::kRefW, UiCanvas::kRefH}, {0, 0}, 1.0f};
}

// For example, in a parent 200 wide with both pivots at 0.5, anchors 0 to 1 and sizeDelta -20 give
// a width of 180 and a local offset of 0, so the pivots coincide.
RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
    Frame f;
    f.size = (anchorMax - anchorMin) * parent.size + sizeDelta;
    f.pivot = pivot;
    f.scale = parent.scale * scale;
    // The anchor point of the pivot, in the parent's unscaled space relative to the parent's pivot.
    const glm::vec2 anchorMinPt = anchorMin * parent.size;
    const glm::vec2 anchorSpan = (anchorMax - anchorMin) * parent.size;
    const glm::vec2 local = anchorMinPt + anchorSpan * pivot + anchoredPosition - parent.pivot * parent.size;
    f.pivotScreen = parent.pivotScreen + local * parent.scale;
    return f;
}

RectTransform::Frame RectTransform::parentFrame() const {
    const GameObject* p = gameObject().parent();
    const RectTransform* prt = p ? p->getComponent<RectTransform>() : nullptr;
    return prt ? prt->frame() : screenFrame();
}

RectTransform::Frame RectTransform::frame() const {
    return frameIn(parentFrame());
}

UiRect RectTransform::rect() const {
    return frame().rect();
}

glm::vec2 RectTransform::size() const {
    const UiRect r = rect();
    return {r.w, r.h};
}

glm::vec2 RectTransform::localSize() const {
    return frame().size;
}

float RectTransform::worldScale() const {
    return frame().scale;
}

glm::vec2 RectTransform::screenPosition() const {
    return frame().pivotScreen;
}

void RectTransform::setScreenPosition(glm::vec2 p) {
    const Frame parent = parentFrame();
    const Frame now = frameIn(parent);
    // Under a zero scale no offset can move the pivot, and the division below would fail.
    if (parent.scale == 0) return;
    // The move is in screen units, the offset in the parent's unscaled ones: 10 across at scale 2
    // adds 5.
    anchoredPosition += (p - now.pivotScreen) / parent.scale;
}

// Uses the pivot as it is now, so a later pivot change shifts the rectangle. Margins 10 left and
// 30 right with pivot 0.5 give sizeDelta -40 and offset -10.
void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // With the pivot at p the rectangle [left, W-right] has its pivot at left + p*(W-left-right), while the
    // anchors put it at p*W: the offset is left*(1-p) - right*p.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}
