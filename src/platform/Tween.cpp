/*
 * Builds tweens and the handles that steer them. Every typed entry point goes through start, which
 * stores type-free begin and apply steps in a shared TweenState and registers it with the
 * TweenManager. The handle keeps a pointer to the same state, so its setters affect the running
 * tween; on an empty handle they do nothing and still allow chaining.
 */
#include "platform/Tween.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/TweenManager.h"

namespace {

template <class T>
T lerp(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}

// Rounded half to even, as the usual tweening libraries' integer plug-in does; in double so large balances
// keep every digit.
int lerp(int a, int b, float k) {
    // Subtracting in double also avoids int overflow between distant ends. From 0 to 5 at k 0.5
    // gives 2.5 and rounds to 2; from 0 to 7 gives 3.5 and rounds to 4.
    return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * k));
}

Color lerp(const Color& a, const Color& b, float k) {
    return Color{lerp(a.r, b.r, k), lerp(a.g, b.g, k), lerp(a.b, b.b, k), lerp(a.a, b.a, k)};
}

// The start and end of one tween; shared by its apply and begin steps.
template <class T>
struct Range {
    T from;
    T to;
};

template <class T, class Setter>
TweenHandle start(std::function<T()> getter, T from, T to, float duration, Setter setter) {
    auto s = std::make_shared<TweenState>();
    // Held by shared pointer because begin writes the start value that apply later reads.
    auto range = std::make_shared<Range<T>>(Range<T>{from, to});
    s->duration = duration;
    s->apply = [range, setter = std::move(setter)](float k, bool atEnd) {
        // At the end the exact target is passed on, free of rounding in the blend.
        setter(atEnd ? range->to : lerp(range->from, range->to, k));
    };
    // With a getter, the start value is read when begin runs, not when the tween is created.
    if (getter) s->begin = [range, getter = std::move(getter)] { range->from = getter(); };
    TweenManager::instance().add(s);
    return TweenHandle(s);
}

}  // namespace

bool TweenHandle::active() const {
    return s_ && !s_->dead && !s_->targetGone();
}

void TweenHandle::kill(bool complete) {
    if (s_) TweenManager::finish(*s_, complete);
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // Negative delays count as none.
    if (s_) s_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
    if (s_) s_->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (s_) s_->complete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::setTarget(GameObject* target) {
    if (!s_) return *this;
    s_->target = target;
    // The weak pointer tells when the target is gone without keeping it alive. A null target
    // clears the watch.
    s_->targetAlive = target ? TweenManager::watch(*target) : std::weak_ptr<const int>();
    return *this;
}

float TweenHandle::duration() const {
    return s_ ? s_->duration : 0.0f;
}

float TweenHandle::elapsed() const {
    // Time spent in the delay does not count: with delay 0.5 and clock 0.8 the result is 0.3, and
    // it never exceeds the duration.
    if (!s_ || s_->clock < s_->delay) return 0.0f;
    return std::fmin(s_->clock - s_->delay, s_->duration);
}

TweenHandle Tween::floatTo(float from, float to, float duration, std::function<void(float)> setter) {
    return start<float>(nullptr, from, to, duration, std::move(setter));
}

TweenHandle Tween::floatTo(std::function<float()> getter, float to, float duration,
                           std::function<void(float)> setter) {
    // `to` fills the start only until begin replaces it with the getter's value.
    return start<float>(std::move(getter), to, to, duration, std::move(setter));
}

TweenHandle Tween::vec2To(glm::vec2 from, glm::vec2 to, float duration,
                          std::function<void(const glm::vec2&)> setter) {
    return start<glm::vec2>(nullptr, from, to, duration, std::move(setter));
}

TweenHandle Tween::vec3To(glm::vec3 from, glm::vec3 to, float duration,
                          std::function<void(const glm::vec3&)> setter) {
    return start<glm::vec3>(nullptr, from, to, duration, std::move(setter));
}

TweenHandle Tween::vec3To(std::function<glm::vec3()> getter, glm::vec3 to, float duration,
                          std::function<void(const glm::vec3&)> setter) {
    return start<glm::vec3>(std::move(getter), to, to, duration, std::move(setter));
}

TweenHandle Tween::intTo(int from, int to, float duration, std::function<void(int)> setter) {
    return start<int>(nullptr, from, to, duration, std::move(setter));
}

TweenHandle Tween::colorTo(Color from, Color to, float duration, std::function<void(const Color&)> setter) {
    return start<Color>(nullptr, from, to, duration, std::move(setter));
}

int Tween::killAll(const GameObject* target, bool complete) {
    return TweenManager::instance().killTarget(target, complete);
}
