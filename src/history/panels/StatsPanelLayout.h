#pragma once

class GameObject;

// The statistics panel's widgets (StatsPanel lists the children in order).
class StatsPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
    // The button that opens the panel, beside the ship and recruit buttons at the menu layer's right
    // edge: added after the menu's own children, so the menu's layout and bindings stay as they are.
    static GameObject& buildMenuButton(GameObject& menu);
};
