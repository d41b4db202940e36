#pragma once

class GameObject;

// Builds the advert offers: root "AdPanel" over the canvas with the four offer buttons at the right edge,
// each with its draining fill (child 0), icon (child 1) and caption (child 2).
class AdPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
