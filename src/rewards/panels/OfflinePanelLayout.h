#pragma once

class GameObject;

// Builds the OfflinePanel under `parent`: its widgets in the order the panel binds them, its looks, then its
// components. Returns the root, named OfflinePanel.
class OfflinePanelLayout {
  public:
    static GameObject& build(GameObject& parent);
};
