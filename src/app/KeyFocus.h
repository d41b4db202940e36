#pragma once
#include <vector>

#include "platform/ui/RectTransform.h"

class GameObject;
class Renderer;

// The keyboard's and the controller's focus: a ring on one button of the layer the player looks at, so
// every panel can be used without the pointer. That layer is the message box while it shows, else the
// top panel of the stack, else the placement buttons while a machine is placed, else the menu layer.
// Its buttons are the shown, interactable ones with an action whose rectangle is in sight, in reading
// order (rows from the top, each row from the left). Moving past either end wraps round. The focus
// belongs to its layer: when another layer comes up, or the focused button goes, the ring goes too and
// the next move starts at the layer's first (or last) button.
class KeyFocus {
  public:
    // The layer's root, or null when there is no interface.
    static GameObject* layer();
    // The layer's buttons in reading order.
    static std::vector<GameObject*> buttons();
    // +1 the next button, -1 the one before; false when the layer has none.
    static bool move(int step);
    // Clicks the focused button; false when nothing is focused.
    static bool press();
    // The focused button while it is still one of its layer's buttons, else null.
    static GameObject* focused();
    // Where the ring is drawn (reference pixels); false without a focus.
    static bool ring(UiRect& r);
    static void clear();
    // The ring over the focused button, on top of the whole interface.
    static void draw(Renderer& r);

    // Reading order of rectangles (bottom-left origin): rows from the top, a row being the rectangles
    // whose middles lie within the first one's height, each row from the left. Indices into `rects`.
    static std::vector<std::size_t> readingOrder(const std::vector<UiRect>& rects);
};
