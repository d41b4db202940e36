/*
 * Turns a normalized scroll position into an offset of the content's RectTransform. scrollBy
 * converts pixels to a fraction of the range and hands over to apply, which clamps the positions
 * and rewrites the content's anchors, pivot and offset. Without content, or a RectTransform on it,
 * apply leaves everything as it is.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// Compares addresses only and never dereferences p, so a pointer into another tree is simply not
// found; root itself does not count.
bool inTree(const GameObject& root, const GameObject* p) {
    for (int i = 0; i < root.childCount(); ++i)
        if (root.child(i) == p || inTree(*root.child(i), p)) return true;
    return false;
}
}  // namespace

void ScrollRect::awake() {
    GameObject& self = gameObject();
    if (content && inTree(self, content)) return;
    content = self.find("content");
    if (!content) content = self.child(0);
}

float ScrollRect::range(int axis) const {
    if (!content) return 0;
    auto* view = gameObject().getComponent<RectTransform>();
    auto* crt = content->getComponent<RectTransform>();
    if (!view || !crt) return 0;
    // Both in the viewport's own (unscaled) units, the content's own scale applied.
    const float c = crt->localSize()[axis] * crt->scale;
    return std::max(0.0f, c - view->localSize()[axis]);
}

float ScrollRect::verticalRange() const {
    return range(1);
}
float ScrollRect::horizontalRange() const {
    return range(0);
}

void ScrollRect::scrollBy(float px) {
    if (vertical) {
        const float r = verticalRange();
        // With content 900 high in a 600 view the range is 300, so 60 px adds 0.2. Content that
        // fits resets to 0, which also avoids dividing by zero.
        position = r > 0 ? std::clamp(position + px / r, 0.0f, 1.0f) : 0.0f;
    } else if (horizontal) {
        const float r = horizontalRange();
        horizontalPosition = r > 0 ? std::clamp(horizontalPosition + px / r, 0.0f, 1.0f) : 0.0f;
    }
    apply();
}

void ScrollRect::apply() {
    if (!content) return;
    auto* crt = content->getComponent<RectTransform>();
    if (!crt) return;
    position = std::clamp(position, 0.0f, 1.0f);
    horizontalPosition = std::clamp(horizontalPosition, 0.0f, 1.0f);
    // The content's pivot sits on the viewport's top-left corner; scrolling moves it up and to the left.
    crt->anchorMin.y = crt->anchorMax.y = 1;
    crt->pivot = {0, 1};
    if (!horizontal) {
        crt->anchorMin.x = 0;
        crt->anchorMax.x = 1;
    } else {
        crt->anchorMin.x = crt->anchorMax.x = 0;
    }
    // The ranges are measured after the anchors are set, because localSize includes the anchors'
    // span.
    const float y = vertical ? position * verticalRange() : 0.0f;
    const float x = horizontal ? -horizontalPosition * horizontalRange() : 0.0f;
    crt->anchoredPosition = {x, y};
}
