#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"

class Sprite;

// The bars above an enemy: background, life and blow timer, always shown.
class HudEnemy : public ComponentBase<HudEnemy> {
  public:
    float max = 4.0f;
    Sprite* bg = nullptr;
    Sprite* life = nullptr;
    Sprite* _as = nullptr;
    float life_y = 0, _as_y = 0;
    glm::vec3 lookAtPoint{0};  // toward the camera

    HudEnemy() = default;
    HudEnemy(const HudEnemy& o) : ComponentBase<HudEnemy>(o), max(o.max) {}

    void awake() override;
    void lateUpdate() override;
    void setUI(Sprite* ui, float xn);
    void setLife(float rate);
};
