/*
 * Holds the program's time values in one static record, which beginFrame advances and the
 * accessors read. reset starts the record afresh for a given clock; the clock is borrowed, so it
 * must be detached before it goes away.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Clock.h"

namespace {
struct TimeState {
    const Clock* clock = nullptr;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixed = false;
};

TimeState& state() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() {
    return state().inFixed ? fixedDeltaTime() : state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return state().clock ? state().clock->realtimeSinceStartup() : 0.0;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    state().timeScale = std::max(0.0f, scale);
}
long long Time::frameCount() {
    return state().frameCount;
}

void Time::reset(const Clock* clock) {
    // Everything not named returns to its default, so the time scale is 1 again.
    state() = TimeState{.clock = clock};
}

void Time::detachClock(const Clock* clock) {
    // Detaching an older clock leaves a newer one in place.
    if (state().clock == clock) state().clock = nullptr;
}

void Time::beginFrame(double dt) {
    auto& s = state();
    // Scaled in double, so the running totals avoid float rounding; 0.016 s at scale 0.5 adds
    // 0.008 s.
    const double scaled = dt * s.timeScale;
    s.unscaledDeltaTime = static_cast<float>(dt);
    s.deltaTime = static_cast<float>(scaled);
    s.unscaledTime += dt;
    s.time += scaled;
    ++s.frameCount;
}

void Time::setFixedPhase(bool inFixed) {
    state().inFixed = inFixed;
}
