#pragma once

struct Options;
class Runtime;

// The game in a window: SDL events become input, the loop runs on the wall clock, every frame is drawn.
// `--seconds S` ends the run after S seconds; `--script FILE` plays a script in the window.
class WindowRunner {
  public:
    static int run(const Options& options, Runtime& runtime);
};
