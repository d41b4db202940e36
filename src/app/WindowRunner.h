#pragma once
#include <string>

struct Options;
class Runtime;

// The game in a window: SDL events become input, the loop runs on the wall clock, every frame is drawn.
// `--seconds S` ends the run after S seconds; `--script FILE` plays a script in the window. SIGTERM,
// SIGINT and SIGHUP close the window as its close button does: placement, state, final save.
class WindowRunner {
  public:
    // `script` is the text of the --script file, read before the game started.
    static int run(const Options& options, Runtime& runtime, const std::string& script);
    // A window with one message, open until it is closed, a key or a click, or kMessageSeconds; nothing
    // when no window can be opened (the message is on stderr already).
    static void showMessage(const std::string& text);
    static constexpr double kMessageSeconds = 8;
};
