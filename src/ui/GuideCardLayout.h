#pragma once

class GameObject;

// Builds the guide's card and pulse (GuideCard) on the canvas.
class GuideCardLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
