#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "app/Options.h"

class GameSession;
class Runtime;

// Writes a replay of a run (`--record FILE`), one JSON object a line:
//   {"replay":1, "version", "seed", "now" (the start time to the millisecond), "device", "lang", "ads",
//    "texts" ("shown" or "none"), "step" (0.02 for a headless run, null for a window), "record" (the
//    starting save record as JSON, null for a new game)}
//   {"frame":F, "command":NAME, "args":{...}, "hash":H}   a command a player (or script) ran between
//                                                          frames, with the state's hash after it
//   {"frame":F, "command":NAME, "args":{...}, "inFrame":true}   one the game ran itself inside frame F
//                                                          (an advert's reward): replayed by the game
//   {"frame":F, "view":FLOOR}                              the floor in view changed (the build floor)
//   {"frame":F, "dt":SECONDS, "clock":SECONDS}             a window run's frame length and clock
//   {"frame":F, "hash":H}                                  a checkpoint, every kCheckpointFrames
//   {"frame":F, "end":true, "hash":H}                      the last frame
// F is the number of frames played when it happened. `starboat replay` plays it back (ReplayCommand).
class ReplayRecorder {
  public:
    static constexpr long long kCheckpointFrames = 250;
    static constexpr int kFormat = 1;

    ReplayRecorder();
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Before the first frame: opens `o.recordFile` (never one of the data directory's own files) and
    // writes the head. False with the reason.
    bool begin(const Options& o, Runtime& runtime, GameSession& session, std::string& why);
    // A window run: the length of the frame about to be stepped.
    void frameLength(double dt);
    // After the last frame: the end line. False with the reason when the file could not be written.
    bool finish(std::string& why);
    bool on() const { return out_ != nullptr; }

  private:
    void line(const std::string& text);
    std::unique_ptr<std::ofstream> out_;
    std::string path_;
    int listener_ = -1;
    long long lastFrameEnd_ = 0;
    bool windowed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
