#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/Color.h"
#include "platform/Ease.h"

class GameObject;
struct TweenState;

// A cheap, copyable handle to a running tween. A default-made handle, or one whose tween has ended, is
// inactive and every call on it does nothing. The setters return the handle so they chain:
//   Tween::floatTo(w, 0, 0.5f, set).setEase(Ease::OutCubic).onComplete(done);
class TweenHandle {
  public:
    TweenHandle() = default;
    // Wraps a tween made by Tween's factories.
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    // Still running (or waiting out its delay).
    bool active() const;
    // Stops the tween. With `complete` it first jumps to the end value and runs the completion callback
    // (unless its target is gone). Safe from inside any tween callback, including its own.
    void kill(bool complete = false);

    TweenHandle& setEase(Ease ease);
    // Seconds to wait before the tween begins; a start value read from a getter is read at that moment.
    TweenHandle& setDelay(float seconds);
    // Runs on real time, unaffected by the game speed.
    TweenHandle& setUnscaled(bool unscaled);
    // Called once, after the end value is applied. Replaces an earlier callback.
    TweenHandle& onComplete(std::function<void()> callback);
    // Ties the tween to an object: once the object is gone the tween stops silently (neither its setter nor
    // its completion run again). Adds a small tracking component to the object.
    TweenHandle& setTarget(GameObject* target);

    float duration() const;
    // Seconds run so far, the delay excluded (0 while waiting).
    float elapsed() const;

  private:
    friend class Tween;
    friend class TweenManager;
    std::shared_ptr<TweenState> s_;
};

// Starts tweens. Each one ticks once per frame (after the frame's updates) on game time, or on real time
// when unscaled; on every tick its setter gets the value for the time run so far, and on the last tick the
// exact end value. A tween made during a frame first ticks at the end of that frame; one made by another
// tween's callback first ticks on the next frame. A duration of 0 or less ends on the first tick.
class Tween {
  public:
    static TweenHandle floatTo(float from, float to, float duration, std::function<void(float)> setter);
    // The start value is read from `getter` when the tween begins (after its delay).
    static TweenHandle floatTo(std::function<float()> getter, float to, float duration,
                               std::function<void(float)> setter);
    static TweenHandle vec2To(glm::vec2 from, glm::vec2 to, float duration,
                              std::function<void(const glm::vec2&)> setter);
    static TweenHandle vec3To(glm::vec3 from, glm::vec3 to, float duration,
                              std::function<void(const glm::vec3&)> setter);
    static TweenHandle vec3To(std::function<glm::vec3()> getter, glm::vec3 to, float duration,
                              std::function<void(const glm::vec3&)> setter);
    // Intermediate values are rounded to the nearest integer (halves to even).
    static TweenHandle intTo(int from, int to, float duration, std::function<void(int)> setter);
    static TweenHandle colorTo(Color from, Color to, float duration,
                               std::function<void(const Color&)> setter);

    // Kills every running tween tied to `target` (see TweenHandle::setTarget); returns how many.
    static int killAll(const GameObject* target, bool complete = false);
};
