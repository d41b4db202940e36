/*
 * Turns edge and anchor choices for a rectangle into reference-pixel positions, and moves the
 * rectangle between them. Show and both forms of Hide get their placements from Postion with no
 * parent and no offset, so they work against the whole screen. The animated ones pass their two
 * points to one shared tween helper, while the last Hide writes its point directly.
 */
#include "ui/MyUITool.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

glm::vec2 MyUITool::screenSize() {
    return {UiCanvas::kRefW, UiCanvas::kRefH};
}

glm::vec2 MyUITool::getPivot(Direction direction) {
    switch (direction) {
        case Direction::TopLeft:
            return {0, 1};
        case Direction::TopCenter:
            return {0.5f, 1};
        case Direction::TopRight:
            return {1, 1};
        case Direction::MiddleLeft:
            return {0, 0.5f};
        case Direction::MiddleCenter:
            return {0.5f, 0.5f};
        case Direction::MiddleRight:
            return {1, 0.5f};
        case Direction::BottomLeft:
            return {0, 0};
        case Direction::BottomCenter:
            return {0.5f, 0};
        case Direction::BottomRight:
            return {1, 0};
    }
    return {0, 0};
}

glm::vec3 MyUITool::getPosition(const RectTransform& rect, Direction direction) {
    const glm::vec2 p = rect.screenPosition();
    const glm::vec2 size = rect.localSize();
    const float s = rect.worldScale();
    const glm::vec2 q = rect.pivot;
    const glm::vec2 d = getPivot(direction);
    // Stepping back from the pivot by the scaled size reaches the bottom-left corner, and the
    // anchor fraction steps forward from there. With pivot (0.5, 0.5), size 200 x 100, scale 1 and
    // screen position (300, 400), TopRight gives x = 300 - 100 + 200 = 400 and y = 400 - 50 + 100
    // = 450.
    return {p.x - s * size.x * q.x + s * size.x * d.x, p.y - s * size.y * q.y + s * size.y * d.y, 0};
}

glm::vec3 MyUITool::Postion(const RectTransform& rect, PositionType type, float offset,
                            const RectTransform* parent) {
    float W, H;
    glm::vec3 c;
    if (!parent) {
        const glm::vec2 screen = screenSize();
        W = screen.x;
        H = screen.y;
        c = {W * 0.5f, H * 0.5f, 0};
    } else {
        const glm::vec2 size = parent->localSize();
        W = size.x;
        H = size.y;
        const glm::vec2 p = parent->screenPosition();
        c = {p.x, p.y, 0};
    }
    const float g = rect.worldScale();
    const glm::vec2 size = rect.localSize();
    const float hw = g * size.x * 0.5f;
    const float hh = g * size.y * 0.5f;
    switch (type) {
        case PositionType::TopOut:
            // Out cases move past the edge by the half size, In cases stay short of it, and the
            // other axis keeps its centre. With H = 400, c.y = 200, hh = 50 and offset 10, TopOut
            // gives 460, so the lower side is 10 above the edge at 400; TopIn gives 340, so the
            // upper side is 10 below it.
            c.y = c.y + H * 0.5f + hh + offset;
            return c;
        case PositionType::LeftOut:
            c.x = c.x - W * 0.5f - hw - offset;
            return c;
        case PositionType::BottomOut:
            c.y = c.y - H * 0.5f - hh - offset;
            return c;
        case PositionType::RightOut:
            c.x = c.x + W * 0.5f + hw + offset;
            return c;
        case PositionType::TopIn:
            c.y = c.y + H * 0.5f - hh - offset;
            return c;
        case PositionType::LeftIn:
            c.x = c.x - W * 0.5f + hw + offset;
            return c;
        case PositionType::BottomIn:
            c.y = c.y - H * 0.5f + hh + offset;
            return c;
        case PositionType::RightIn:
            c.x = c.x + W * 0.5f - hw - offset;
            return c;
    }
    return {0, 0, 0};
}

namespace {
TweenHandle slide(RectTransform& rect, glm::vec3 from, glm::vec3 to) {
    // Set here so that the rectangle is at its start without waiting for the tween's first step.
    rect.setScreenPosition({from.x, from.y});
    // The callback runs after this call has returned, so the rectangle must still exist whenever
    // it does.
    RectTransform* r = &rect;
    return Tween::vec3To(from, to, MyUITool::kSlideSeconds,
                         [r](const glm::vec3& p) {
                             r->setScreenPosition({p.x, p.y});
                         })
        .setUnscaled(true)
        .setTarget(&rect.gameObject());
}
}  // namespace

void MyUITool::Show(RectTransform& rect, CanvasGroup* group, PositionType from, PositionType to) {
    if (group) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    slide(rect, Postion(rect, from, 0, nullptr), Postion(rect, to, 0, nullptr));
}

void MyUITool::Hide(RectTransform& rect, CanvasGroup* group, PositionType from, PositionType to) {
    if (group) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    TweenHandle h = slide(rect, Postion(rect, from, 0, nullptr), Postion(rect, to, 0, nullptr));
    // Alpha waits for the end of the slide so that the panel can be seen leaving; without a group
    // the rectangle is only moved.
    if (group) h.onComplete([group] { group->alpha = 0; });
}

void MyUITool::Hide(RectTransform& rect, CanvasGroup* group, PositionType at) {
    if (group) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    const glm::vec3 p = Postion(rect, at, 0, nullptr);
    rect.setScreenPosition({p.x, p.y});
}
