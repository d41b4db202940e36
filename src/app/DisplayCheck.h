#pragma once
#include <functional>
#include <string>

// Whether the window can be shown to anyone. Without a display SDL would quietly fall back to its
// offscreen driver and the game would run invisibly, burning a core; instead the game says so and stops.
// A driver named in SDL_VIDEODRIVER (offscreen and dummy included) counts as asked for.
class DisplayCheck {
  public:
    using Env = std::function<const char*(const char*)>;
    static constexpr const char* kNoDisplay =
        "cannot open a window: no display (use --headless, or run under xvfb-run)";
    // Before SDL starts: the message when no display is named and no driver asked for, else "".
    static std::string before(const Env& env);
    // After SDL started: the message when SDL fell back to a driver that shows nothing without being asked.
    static std::string after(const Env& env, const char* currentDriver);
    // The process environment.
    static Env processEnv();
};
