#pragma once
#include "platform/Component.h"
#include "platform/Registered.h"

class GameObject;

// A viewport that clips its children and scrolls its content child. The content hangs from the top (or
// left) edge of the viewport; position 0 shows its top (left) end, 1 its bottom (right) end.
class ScrollRect : public ComponentBase<ScrollRect>, public Registered<ScrollRect> {
  public:
    GameObject* content = nullptr;
    bool vertical = true, horizontal = false;
    float position = 0;            // vertical: 0 top .. 1 bottom
    float horizontalPosition = 0;  // horizontal: 0 left .. 1 right

    // Moves the view by `px` reference px towards the bottom (or right when only horizontal), clamped at
    // the ends. Positive: later rows come into view.
    void scrollBy(float px);
    // How far the content can move: its size beyond the viewport's, never negative.
    float verticalRange() const;
    float horizontalRange() const;
    // Places the content for the current positions (after its size changed).
    void apply();

    // A copy made from a template still points at the template's content: find ours again.
    void awake() override;

    // Reference px one wheel notch scrolls.
    static constexpr float kWheelStep = 60;

  private:
    float range(int axis) const;
};
