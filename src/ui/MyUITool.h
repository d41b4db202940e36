#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class CanvasGroup;
class RectTransform;

// Where a rectangle of the interface sits when it is placed just outside or just inside an edge of the
// screen (or of a parent rectangle), where its nine anchor points lie, and slides between two such
// placements. Positions are reference pixels with the origin at the bottom-left.
class MyUITool {
  public:
    enum class Direction : int32_t {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };
    enum class PositionType : int32_t {
        TopOut = 0,
        LeftOut = 1,
        BottomOut = 2,
        RightOut = 3,
        TopIn = 4,
        LeftIn = 5,
        BottomIn = 6,
        RightIn = 7,
    };
    enum class DirectionHorizontal : int32_t { Left = 0, Center = 1, Right = 2 };
    enum class DirectionVertical : int32_t { Top = 0, Middle = 1, Bottom = 2 };
    struct DirectionStruct {
        DirectionVertical Vertical = DirectionVertical::Middle;
        DirectionHorizontal Horizontal = DirectionHorizontal::Center;
    };

    static constexpr float kSlideSeconds = 0.6f;

    // The normalised anchor of a direction (0 left or bottom, 1 right or top); (0, 0) for any other value.
    static glm::vec2 getPivot(Direction direction);
    // Where that anchor point of the rectangle lies on the screen.
    static glm::vec3 getPosition(const RectTransform& rect, Direction direction);
    // The rectangle's centre when placed as `type` says, `offset` further out (or in), relative to the
    // screen or to `parent`; (0, 0, 0) for a type outside the list. Assumes the rectangle's pivot is its
    // centre.
    static glm::vec3 Postion(const RectTransform& rect, PositionType type, float offset,
                             const RectTransform* parent);
    // Slides the rectangle from the placement `from` to `to` on real time; the group, if given, is made
    // visible and live first.
    static void Show(RectTransform& rect, CanvasGroup* group, PositionType from, PositionType to);
    // Slides it from `from` to `to`; the group stops reacting at once and turns transparent at the end.
    static void Hide(RectTransform& rect, CanvasGroup* group, PositionType from, PositionType to);
    // Puts it away at `at` at once.
    static void Hide(RectTransform& rect, CanvasGroup* group, PositionType at);

    // The screen the placements use, in reference pixels.
    static glm::vec2 screenSize();
};
