#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

class GameObject;
class RectTransform;
class CanvasGroup;

// A supply box opening: over a dimmed room the box shakes, its lid flies off in a flash, and the dim fades
// to show the reward list underneath (the list itself is the box panel's, unchanged). kSeconds long, above
// the panels, never taking a tap (the list ignores the background for its own first second anyway). Started
// by the game's feedback wiring when a box command ran.
class BoxOpening : public ComponentBase<BoxOpening>, public SingleInstance<BoxOpening> {
  public:
    static constexpr const char* kName = "BoxOpening";
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kOpenSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kSeconds = kShakeSeconds + kOpenSeconds + kFadeSeconds;

    static BoxOpening& build(GameObject& canvasRoot);

    // `advanced`: the purple advanced box, else the ordinary wooden one.
    void play(bool advanced);
    void update() override;
    bool playing() const { return playing_; }

  private:
    GameObject* root_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectTransform* box_ = nullptr;
    RectTransform* lid_ = nullptr;
    RectTransform* flash_ = nullptr;
    CanvasGroup* lidGroup_ = nullptr;
    CanvasGroup* flashGroup_ = nullptr;
    GameObject* body_ = nullptr;
    GameObject* lidObj_ = nullptr;
    bool playing_ = false;
    float age_ = 0;
};
