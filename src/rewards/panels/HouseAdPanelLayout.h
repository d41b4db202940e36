#pragma once

class GameObject;

// Builds the house advert over the whole canvas: root "HouseAdPanel" with its children in the order the
// panel binds them.
class HouseAdPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
