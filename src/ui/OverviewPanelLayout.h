#pragma once

class GameObject;

// Builds the whole-ship overview's panel (OverviewPanel) on the canvas.
class OverviewPanelLayout {
  public:
    static GameObject& build(GameObject& canvas);
};
