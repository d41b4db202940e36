#pragma once
#include "app/Options.h"

class Runtime;

// Runs the game without a window for a number of simulated seconds, as fast as the machine allows,
// then writes the state snapshot when asked.
class HeadlessRunner {
  public:
    // Frame length of a headless run: one fixed step per frame.
    static constexpr double kFrame = 0.02;
    static constexpr double kDefaultSeconds = 60;
    static int run(const Options& options, Runtime& runtime);
};
