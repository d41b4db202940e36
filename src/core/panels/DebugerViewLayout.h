#pragma once

class GameObject;

// Builds the frame-rate overlay "DebugerView" under the canvas, below the resource bar and right of the
// floor buttons: the tappable root with its fade group and the text label, and its logic.
class DebugerViewLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
