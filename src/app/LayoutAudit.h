#pragma once
#include <string>
#include <vector>

class UiCanvas;

// What a careful player would call a broken layout in one shown panel: the panel reaching over the
// resource bar, the menu bar or the side buttons, a text running out of its box (wider, or taller by more
// than the font's own leading), and two texts drawn over each other. Texts are measured with the game's
// font at their reference size, as the painter draws them.
class LayoutAudit {
  public:
    // The room between the resource bar (top) and the menu bar (bottom), clear of the floor buttons on the
    // left and the side buttons on the right, in reference pixels (origin bottom-left).
    static constexpr float kRoomLeft = 140, kRoomRight = 1140, kRoomBottom = 124, kRoomTop = 642;

    // The problems of the panel `name` (a child of the canvas), one line each; empty when none. A panel
    // that is missing or hidden is a problem too.
    static std::vector<std::string> check(const UiCanvas& canvas, const std::string& name);
};
