#pragma once
#include <glm/vec2.hpp>

class GameObject;

// Builds one roster row "HeroItem" under `parent`: the row's own button over its background, the
// member's picture on the left, its level and name beside it, with the HeroItem logic.
class HeroItemLayout {
  public:
    static constexpr glm::vec2 kRowSize{290, 88};

    static GameObject& build(GameObject& parent);
};
