#pragma once

class GameObject;

// Builds the AchiItem under `parent`: its widgets in the order the panel binds them, its looks, then its
// components. Returns the root, named AchiItem.
class AchiItemLayout {
  public:
    static GameObject& build(GameObject& parent);
};
