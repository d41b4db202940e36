#pragma once

class GameObject;

// Builds the shop: root "ShopManager" with the header and the two box cards in the order the panel binds
// them.
class ShopManagerLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
