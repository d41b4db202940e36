#pragma once

class GameObject;

// Builds the SignPanel under `parent`: its widgets in the order the panel binds them, its looks, then its
// components. Returns the root, named SignPanel.
class SignPanelLayout {
  public:
    static GameObject& build(GameObject& parent);
};
