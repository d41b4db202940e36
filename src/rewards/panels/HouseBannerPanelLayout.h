#pragma once

class GameObject;

// Builds the house banner: root "HouseBannerPanel" over the canvas with its thin strip.
class HouseBannerPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
