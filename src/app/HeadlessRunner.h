#pragma once
#include <cstdint>
#include <string>

#include "app/Options.h"

class Runtime;

// Runs the game without a window for a number of simulated seconds (or plays a script), as fast as the
// machine allows, then writes the state snapshot when asked and saves. SIGTERM, SIGINT and SIGHUP end
// the run early the same way: state, final save, exit 0 (or kUnsavedStatus).
class HeadlessRunner {
  public:
    // Frame length of a headless run: one fixed step per frame.
    static constexpr double kFrame = 0.02;
    static constexpr double kDefaultSeconds = 60;
    // Exit status of a run whose last save failed (the record could not be stored).
    static constexpr int kUnsavedStatus = 4;
    // `script` is the text of the --script file, read before the game started.
    static int run(const Options& options, Runtime& runtime, const std::string& script);
    // Frames of kFrame in `seconds` (0 for none or a negative length).
    static int64_t frameCount(double seconds);
    // At the end of a run: the last try of an unsaved record. 0 when the record is stored, otherwise
    // kUnsavedStatus after a line on stderr saying what failed and where the record went.
    static int finishSaving();
};
