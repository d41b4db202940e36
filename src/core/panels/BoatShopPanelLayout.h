#pragma once

class GameObject;

// Builds the floor shop "BoatShopPanel" under the canvas: the title bar with its close button, the two
// description lines and the buy button, with its show-and-hide behaviour and its logic. The panel hides
// itself at its first frame.
class BoatShopPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
