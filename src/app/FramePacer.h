#pragma once
#include <functional>

#include "core/PlayerSettings.h"

// How often the window draws, from the settings page's frame rate and the time since the player last did
// anything (a key, the pointer, the wheel, a controller, the window itself):
//   60 fps         60 frames a second; 30 once nothing was done for kIdleSeconds
//   30 fps         30 frames a second
//   battery saver  30 frames a second while playing; 15 once nothing was done for kIdleSeconds
// Whatever the drawing rate, the world keeps its own pace: a frame's time is given to the world in steps of
// about kStepSeconds (stepFrame), so a seeded run steps the same way at every drawing rate.
class FramePacer {
  public:
    static constexpr double kIdleSeconds = 30;
    static constexpr double kStepSeconds = 1.0 / 60.0;

    FramePacer(PlayerSettings::FrameRate rate, double now) : rate_(rate), lastInput_(now) {}

    void setRate(PlayerSettings::FrameRate rate) { rate_ = rate; }
    PlayerSettings::FrameRate rate() const { return rate_; }
    // The player did something at `now` (seconds on the real clock).
    void input(double now) { lastInput_ = now; }
    bool idle(double now) const { return now - lastInput_ >= kIdleSeconds; }
    // The least time between two drawn frames at `now`.
    double drawInterval(double now) const;
    // Gives `dt` seconds to the world as round(dt / kStepSeconds) equal steps (at least one); the number of
    // steps taken.
    static int stepFrame(double dt, const std::function<void(double)>& step);

  private:
    PlayerSettings::FrameRate rate_;
    double lastInput_;
};
