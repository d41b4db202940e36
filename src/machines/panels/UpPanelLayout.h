#pragma once

class GameObject;

// Builds the machine panel under the canvas.
class UpPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
