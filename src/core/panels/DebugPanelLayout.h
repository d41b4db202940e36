#pragma once

class GameObject;

// Builds the debug panel "DebugPanel" under the canvas: eleven buttons in pairs in the middle of the
// screen, its title, and its logic. The panel hides itself at its first frame.
class DebugPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
