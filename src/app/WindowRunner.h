#pragma once
#include <string>

struct Options;
class Runtime;

// The game in a window: SDL events become input, the loop runs on the wall clock, every frame is drawn.
// `--seconds S` ends the run after S seconds; `--script FILE` plays a script in the window.
class WindowRunner {
  public:
    static int run(const Options& options, Runtime& runtime);
    // A window with one message, open until it is closed, a key or a click, or kMessageSeconds; nothing
    // when no window can be opened (the message is on stderr already).
    static void showMessage(const std::string& text);
    static constexpr double kMessageSeconds = 8;
};
