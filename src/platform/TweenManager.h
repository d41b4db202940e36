#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"

class GameObject;

// One running tween, shared by the manager and the handles.
struct TweenState {
    // Applies the value for eased fraction `k`; `atEnd` asks for the exact end value.
    std::function<void(float k, bool atEnd)> apply;
    // Reads the start value when the tween begins (tweens whose start comes from a getter).
    std::function<void()> begin;
    std::function<void()> complete;
    Ease ease = Easing::kDefault;
    float duration = 0;
    float delay = 0;
    float clock = 0;  // seconds since the tween was made, delay included
    bool unscaled = false;
    bool begun = false;
    bool dead = false;
    // Set when tied to an object; expires when the object is deleted.
    const GameObject* target = nullptr;
    std::weak_ptr<const int> targetAlive;

    bool targetGone() const { return target && targetAlive.expired(); }
};

// Owns and advances every tween. The GameLoop ticks it once per frame, after the after-frame hooks and
// before the frame's destructions. Callbacks run during tick() may start, kill or clear tweens.
class TweenManager {
  public:
    static TweenManager& instance();

    // Advances every tween: by `dt` (game time) or `unscaledDt` (real time, for unscaled tweens).
    void tick(float dt, float unscaledDt);
    // Tweens still running or waiting out their delay.
    int activeCount() const;
    // Drops every tween without calling anything (a new run, a test).
    void clear();

    void add(std::shared_ptr<TweenState> s);
    // Ends `s`: marks it dead and, with `complete`, applies its end value and runs its completion.
    static void finish(TweenState& s, bool complete);
    // A liveness token for `obj`, expiring when the object is deleted (kept by a component on it).
    static std::weak_ptr<const int> watch(GameObject& obj);
    int killTarget(const GameObject* target, bool complete);

  private:
    friend class Host;
    TweenManager() = default;

    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool ticking_ = false;
};
