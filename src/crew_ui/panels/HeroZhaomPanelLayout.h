#pragma once

class GameObject;

// Builds the recruitment panel "HeroZhaomPanel" under the canvas: the title bar, three candidate cards
// along the left, the chosen candidate's description and stats on the right, and the refresh and buy
// prices with their buttons along the bottom. The panel hides itself at its first frame.
class HeroZhaomPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
