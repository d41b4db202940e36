#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/Runtime.h"
#include "app/Snapshot.h"
#include "app/WorldAssembly.h"
#include "platform/Log.h"

int HeadlessRunner::run(const Options& o, Runtime& runtime) {
    WorldAssembly assembly;
    std::string error;
    if (!assembly.build(runtime.clock(), error)) {
        Log::error(error);
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        return 1;
    }
    const double seconds = o.seconds >= 0 ? o.seconds : kDefaultSeconds;
    SimulatedClock* clock = runtime.simulatedClock();
    // Whole frames; the small epsilon keeps 40 s from ending one frame short through rounding.
    const long long frames = static_cast<long long>(seconds / kFrame + 1e-9);
    for (long long i = 0; i < frames; ++i) {
        clock->advance(kFrame);
        assembly.frame(kFrame);
    }
    if (!o.stateFile.empty() && !Snapshot::write(assembly, o.stateFile, error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
