#pragma once

class GameObject;

// Builds the crew roster "HeroPanel" under the canvas: the title bar, the scrolling list of rows on the
// left and the selected member's details on the right with the use-item and evolve buttons. The panel
// hides itself at its first frame.
class HeroPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
