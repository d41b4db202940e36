#pragma once

class GameObject;

// Builds the box reward list: root "ShopBagPanel" with the background button and the box with its title,
// close button and the scroll view of item cells.
class ShopBagPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
