#include "app/HeadlessRunner.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/OutputGuard.h"
#include "app/ReplayRecorder.h"
#include "app/Runtime.h"
#include "app/ScriptDriver.h"
#include "app/Snapshot.h"
#include "core/DataManager.h"
#include "crew/NullFloatingTextSink.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/ui/UiCanvas.h"

int HeadlessRunner::run(const Options& o, Runtime& runtime, const std::string& script) {
    GameSession session;
    session.debugTools = o.debug;
    session.crowdThreads = o.crowdThreads;
    std::string error;
    if (!session.build(runtime.clock(), error)) {
        Log::error(error);
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        return 1;
    }
    // The record loads in the first frame; a damaged one stops the run there, with nothing saved.
    const auto damaged = [&] {
        const DataManager* dm = DataManager::instance;
        if (!dm || dm->damagedRecord().empty()) return false;
        std::fprintf(stderr, "starboat: %s\n", runtime.damagedMessage(dm->damagedRecord()).c_str());
        return true;
    };
    // --record: the replay follows every frame from the first.
    ReplayRecorder recorder;
    if (!o.recordFile.empty() && !recorder.begin(o, runtime, session, error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        return 1;
    }
    SimulatedClock* clock = runtime.simulatedClock();
    auto advance = [&](double dt) {
        clock->advance(dt);
        session.step(dt);
    };
    if (o.listWidgets) {
        advance(kFrame);  // creation and first-frame steps build every panel
        if (UiCanvas::instance)
            for (const std::string& p : UiCanvas::instance->listPaths()) std::cout << p << "\n";
        return 0;
    }
    // A quit signal ends the run at the end of its frame; what follows is the normal end of a run.
    const auto play = [&](int64_t frames) {
        int64_t i = 0;
        for (; i < frames && !QuitSignals::requested(); ++i) advance(kFrame);
        return i;
    };
    int status = 0;
    if (!o.scriptFile.empty()) {
        advance(kFrame);
        if (damaged()) return 1;
        ScriptDriver driver(session, advance, std::cout);
        driver.setStop(QuitSignals::requested);
        std::istringstream in(script);
        status = driver.run(in, o.scriptFile);
        if (status != 0) std::fprintf(stderr, "starboat: %s\n", driver.lastError().c_str());
        // A script may still give a length: the run goes on for it after the script.
        else if (o.seconds > 0 && !session.quitAsked())
            play(frameCount(o.seconds));
    } else {
        // Nothing is drawn in a plain run: the floating texts go nowhere.
        NullFloatingTextSink noTexts;
        FloatingTextSink* previous = FloatingTextSink::install(&noTexts);
        const int64_t frames = frameCount(o.seconds >= 0 ? o.seconds : kDefaultSeconds);
        // The record loads in the first frame: a damaged one ends the run before any more is played.
        int64_t played = play(frames > 0 ? 1 : 0);
        if (played == 1) {
            if (damaged()) {
                FloatingTextSink::install(previous);
                return 1;
            }
            played += play(frames - 1);
        }
        // A run shorter than a frame, or stopped before its first, still starts the game (no time passes),
        // so its state can be written.
        if (played == 0) advance(0);
        FloatingTextSink::install(previous);
        if (played == 0 && damaged()) return 1;
    }
    if (QuitSignals::requested())
        Log::notice(std::string(QuitSignals::name(QuitSignals::received())) +
                    ": the run ends here, through the normal quit");
    // The state is written, and the record saved, whichever way the run ended; the saving comes last so
    // an unsaved record is still written beside the store when the state could not be.
    // A state file never lands on the store or the files beside it; the refusal is checked first.
    if (status == 0 && !o.stateFile.empty() &&
        ((o.stateFile != "-" && !OutputGuard::allows(o.stateFile, runtime.dataDir(), error)) ||
         !Snapshot::write(session.assembly(), o.stateFile, error))) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        status = 1;
    }
    if (!recorder.finish(error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        status = 1;
    }
    const int saved = finishSaving();
    return saved != 0 ? saved : status;
}

int64_t HeadlessRunner::frameCount(double seconds) {
    // Whole frames; the small epsilon keeps 40 s from ending one frame short through rounding. The
    // command line keeps `seconds` within ten years, some 16 billion frames.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(seconds / kFrame + 1e-9);
}

int HeadlessRunner::finishSaving() {
    DataManager* dm = DataManager::instance;
    std::string message;
    if (!dm || dm->saveBeforeQuit(message)) return 0;
    std::fprintf(stderr, "starboat: %s\n", message.c_str());
    return kUnsavedStatus;
}
