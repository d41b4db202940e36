#pragma once

class GameObject;

// Builds the bag "BagPanel" under the canvas: the title bar, the scrolling grid of item cells on the
// left, the selected item's name and description on the right over the use button. The panel hides itself
// at its first frame.
class BagPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
