#pragma once

class GameObject;

// Builds the AchiPanel under `parent`: its widgets in the order the panel binds them, its looks, then its
// components. Returns the root, named AchiPanel.
class AchiPanelLayout {
  public:
    static GameObject& build(GameObject& parent);
};
