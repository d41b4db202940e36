#pragma once

class GameObject;

// Builds the tooltip "HoverTip" under the canvas: a small dark plate with its text, placed by its logic.
class HoverTipLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
