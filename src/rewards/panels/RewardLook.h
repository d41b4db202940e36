#pragma once
#include <glm/vec2.hpp>
#include <string>

class GameObject;

// Small pieces of look the reward panels share: the diamond icon and the VIP badge.
class RewardLook {
  public:
    // A diamond: a rotated-looking gem made of a rounded square with a bright facet.
    static GameObject& diamondIcon(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                   float size);
    // A gold pill with "VIP" and the doubling it brings.
    static GameObject& vipBadge(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                const std::string& caption);
};
