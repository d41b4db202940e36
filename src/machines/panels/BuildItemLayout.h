#pragma once

class GameObject;

// Builds one row of the build panel under `parent`, named "BuildItem", with its BuildItem component.
class BuildItemLayout {
  public:
    static constexpr float kWidth = 316, kHeight = 136;
    static GameObject& build(GameObject& parent);
};
