#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Tween.h"

class Hero;
class Sprite;

// The bars above a crew member: background, life, stamina, blow timer and work progress. Hidden until
// needed, then shown in combat mode (floor 0 or hit) or work mode (working or sleeping).
class HudHero : public ComponentBase<HudHero> {
  public:
    float max = 3.0f;
    float workMax = 4.88f;
    float textY_start = 1.5f;
    float textY_end = 4.13f;
    Sprite* bg = nullptr;
    Sprite* life = nullptr;
    Sprite* tili = nullptr;
    Sprite* _as = nullptr;
    Sprite* work = nullptr;
    float life_y = 0, tili_y = 0, _as_y = 0, work_y = 0;
    int32_t mode = 0;  // 0 hidden, 1 work, 2 combat

    // The point the bars look at this frame (away from the camera); the renderer turns them to it.
    glm::vec3 lookAtPoint{0};

    HudHero() = default;
    HudHero(const HudHero& o);

    void awake() override;
    void lateUpdate() override;

    TweenHandle setUI(Sprite* ui, float xn, float time);
    void setLife(float rate);
    void setTili(float rate);
    void intoAtkMode();
    void leaveAtkMode();
    void intoWorkMode(float time, const Hero& hero, bool isSleep);
    void leaveWorkMode();

  private:
    TweenHandle workTween_, tiliTween_;
};
