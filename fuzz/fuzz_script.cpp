// libFuzzer target on the script driver: the input is a script, played against one running game built
// once for the whole run. Every line must either run or fail with a message; nothing may crash, hang or
// read out of bounds.
//
// The harness keeps the run on its own ground: lines that would write files (screenshot, state, the F12
// key's picture) are dropped before the script is played, and every input has a budget of frames, so a
// long `wait` ends the input instead of the fuzzing run.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "FuzzHost.h"

namespace {

struct OutOfFrames {};

constexpr int kFramesPerInput = 300;

struct FuzzGame {
    FuzzHost host{7, "fuzz-script-device", "."};
    GameSession session;
    int framesLeft = 0;

    FuzzGame() {
        std::string error;
        if (!session.build(host.clock, error)) {
            std::fprintf(stderr, "fuzz_script: cannot build the game: %s\n", error.c_str());
            std::abort();
        }
        host.clock.advance(ScriptDriver::kFrame);
        session.step(ScriptDriver::kFrame);
    }
};

FuzzGame& game() {
    static FuzzGame g;
    return g;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The script without the lines that would write files.
std::string withoutFileWrites(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const std::string l = lower(line);
        if (l.find("screenshot") == std::string::npos && l.find("state") == std::string::npos &&
            l.find("f12") == std::string::npos) {
            out.append(line);
            out += '\n';
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame& g = game();
    const std::string script = withoutFileWrites(std::string_view(reinterpret_cast<const char*>(data), size));
    g.framesLeft = kFramesPerInput;
    std::ostringstream out;
    ScriptDriver driver(
        g.session,
        [&g](double dt) {
            if (g.framesLeft-- <= 0) throw OutOfFrames{};
            g.host.clock.advance(dt);
            g.session.step(dt);
        },
        out);
    std::istringstream in(script);
    try {
        const int status = driver.run(in, "fuzz");
        if (status != 0 && driver.lastError().empty()) {
            std::fprintf(stderr, "fuzz_script: a failing script gave no message\n");
            std::abort();
        }
    } catch (const OutOfFrames&) {
        // The budget ran out inside a long command: the input has been played far enough.
    }
    return 0;
}
