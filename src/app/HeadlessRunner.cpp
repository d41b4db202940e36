#include "app/HeadlessRunner.h"

#include <cstdio>
#include <iostream>

#include "app/GameSession.h"
#include "app/Runtime.h"
#include "app/ScriptDriver.h"
#include "app/Snapshot.h"
#include "crew/NullFloatingTextSink.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/ui/UiCanvas.h"

int HeadlessRunner::run(const Options& o, Runtime& runtime) {
    GameSession session;
    session.debugTools = o.debug;
    std::string error;
    if (!session.build(runtime.clock(), error)) {
        Log::error(error);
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
    if (!o.scriptFile.empty()) {
        advance(kFrame);
        ScriptDriver driver(session, advance, std::cout);
        const int status = driver.runFile(o.scriptFile);
        if (status != 0) {
            std::fprintf(stderr, "starboat: %s\n", driver.lastError().c_str());
            return status;
        }
        // A script may still give a length: the run goes on for it after the script.
        if (o.seconds > 0) {
            const long long frames = static_cast<long long>(o.seconds / kFrame + 1e-9);
            for (long long i = 0; i < frames; ++i) advance(kFrame);
        }
    } else {
        // Nothing is drawn in a plain run: the floating texts go nowhere.
        NullFloatingTextSink noTexts;
        FloatingTextSink* previous = FloatingTextSink::install(&noTexts);
        const double seconds = o.seconds >= 0 ? o.seconds : kDefaultSeconds;
        // Whole frames; the small epsilon keeps 40 s from ending one frame short through rounding.
        const long long frames = static_cast<long long>(seconds / kFrame + 1e-9);
        for (long long i = 0; i < frames; ++i) advance(kFrame);
        FloatingTextSink::install(previous);
    }
    if (!o.stateFile.empty() && !Snapshot::write(session.assembly(), o.stateFile, error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
