#pragma once

class GameObject;

// Builds the placement buttons under the canvas: confirm on the left, cancel on the right.
class PreviewBuildButtonsLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
