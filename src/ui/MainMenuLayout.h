#pragma once

class GameObject;

// Builds the always-visible menu layer "MainMenuPanel" under the canvas: the resource bar along the top
// left (coin, diamond and iron icons with their counters) with the VIP badge beside it, the universe, ship
// and recruit buttons down the right edge, and the bar of menu buttons along the bottom. The layer itself
// catches no taps: only its bars and buttons do, so the world below stays tappable. The left edge is left
// free for the floor buttons.
class MainMenuLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
