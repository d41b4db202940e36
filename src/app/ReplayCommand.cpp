/*
 * Reads the whole recording into a head and a list of events, rebuilds the recorded starting
 * conditions from the head, then walks the events in file order. Before an event is handled, the
 * session is stepped until the frame counter reaches the event's frame, which keeps events and
 * frames in their recorded order. Window events set the length of the next frame, while events
 * that carry a hash are compared with the state at that point. A mismatch sets the status, which
 * ends both loops.
 */
#include "app/ReplayCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSession.h"
#include "app/InputFile.h"
#include "app/ReplayRecorder.h"
#include "app/Runtime.h"
#include "app/StateHash.h"
#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "crew/NullFloatingTextSink.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Time.h"

#ifndef SB_VERSION
// ReplayRecorder.cpp has the same fallback, and the two must agree: the version written there is
// compared with this one as text.
#define SB_VERSION "0"
#endif

using json = nlohmann::ordered_json;

// Returns 0 when playback finishes, 1 when the runtime or session cannot start or a state differs,
// and 2 for bad arguments or a replay that cannot be read or played.
int ReplayCommand::main(int argc, char** argv) {
    std::string file;
    bool verify = false;
    CLI::App app{"Play a replay headless from the same start", "starboat replay"};
    app.add_option("FILE", file, "The replay, as --record wrote it")->required();
    app.add_flag("--verify", verify, "Compare the state's hash at every command, checkpoint and the end");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // In CLI11 a CallForHelp is itself a ParseError, so its handler has to come first; the
        // other way round, --help would go to stderr with status 2.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "starboat replay: %s\n", e.what());
        return 2;
    }
    std::string text, why;
    if (!InputFile::read(file, 1LL << 30, text, why)) {
        std::fprintf(stderr, "starboat replay: cannot read %s: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    std::vector<json> events;
    json head;
    {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (line.empty()) continue;
            json e;
            try {
                e = json::parse(line);
            } catch (const std::exception&) {
                std::fprintf(stderr, "starboat replay: %s: line %d is not JSON\n", file.c_str(), n);
                return 2;
            }
            if (n == 1) head = e;
            else events.push_back(e);
        }
    }
    if (!head.is_object() || head.value("replay", 0) != ReplayRecorder::kFormat) {
        std::fprintf(stderr, "starboat replay: %s is not a replay (no replay head on its first line)\n", file.c_str());
        return 2;
    }
    const std::string version = head.value("version", "");
    if (version != SB_VERSION) {
        std::fprintf(stderr,
                     "starboat replay: %s was recorded by Starboat %s and this is Starboat %s: a replay plays only "
                     "in the version that recorded it\n",
                     file.c_str(), version.c_str(), SB_VERSION);
        return 2;
    }
    const bool fixedStep = head["step"].is_number();

    Log::setQuiet(true);
    Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seed = head.value("seed", uint64_t{0});
    o.now = head.value("now", "");
    o.deviceId = head.value("device", "");
    const std::string lang = head.value("lang", "");
    // A tag such as "zh-CN" selects "zh" and "fr" selects "en"; the full tag is put back on the
    // device below.
    o.lang = lang.rfind("zh", 0) == 0 ? "zh" : "en";
    o.ads = head.value("ads", "house");
    o.debug = head.value("debug", false);
    Runtime runtime;
    if (!runtime.start(o, true, why)) {
        std::fprintf(stderr, "starboat replay: %s\n", why.c_str());
        return 1;
    }
    Host::mutableDevice().systemLanguage = lang;
    if (head["record"].is_object()) {
        SaveDataPo rec;
        std::string hex;
        // The head holds the record as plain JSON, so it is enciphered again for the recorded
        // device id before it goes into the store, ahead of the session's build.
        if (!SaveJson::read(head["record"].dump(), rec, &why) ||
            !SaveCipher::encipher(SaveJson::write(rec), o.deviceId, hex)) {
            std::fprintf(stderr, "starboat replay: the starting record cannot be read: %s\n", why.c_str());
            return 2;
        }
        Host::store().setString(DataManager::kSaveKey, hex);
    }
    GameSession session;
    session.debugTools = o.debug;
    if (!session.build(runtime.clock(), why)) {
        std::fprintf(stderr, "starboat replay: %s\n", why.c_str());
        return 1;
    }
    NullFloatingTextSink noTexts;
    FloatingTextSink* previous = nullptr;
    if (head.value("texts", "shown") == "none") previous = FloatingTextSink::install(&noTexts);
    SimulatedClock& clock = *runtime.simulatedClock();
    int status = 0;
    long long commands = 0, checks = 0;
    const auto differs = [&](const json& e, const std::string& what) {
        const std::string h = StateHash::now();
        ++checks;
        // Without --verify a difference is not reported and playback goes on to the end.
        if (!verify || h == e.value("hash", "")) return false;
        std::fprintf(stderr, "starboat replay: the state differs from the recording at frame %lld (%s)\n",
                     e.value("frame", 0LL), what.c_str());
        status = 1;
        return true;
    };
    double pendingDt = 0.02;
    bool haveDt = false;
    for (const json& e : events) {
        const long long frame = e.value("frame", 0LL);
        // Frames up to this event's.
        while (status == 0 && Time::frameCount() < frame) {
            // A recorded length holds for one frame; after it, or with no dt event, a window
            // replay falls back to 0.02.
            const double dt = fixedStep ? 0.02 : (haveDt ? pendingDt : 0.02);
            clock.advance(dt);
            session.step(dt);
            haveDt = false;
        }
        if (status) break;
        if (e.contains("dt")) {
            // A window's frame: its length, the clock standing where it stood.
            pendingDt = e["dt"].get<double>();
            // With a recorded clock of 10.0, a dt of 0.016 and the clock here at 9.9, this
            // advances 0.084 to 9.984, and the coming frame adds the last 0.016.
            clock.advance(e["clock"].get<double>() - clock.realtimeSinceStartup() - pendingDt);
            haveDt = true;
        } else if (e.contains("command")) {
            // The game runs this command itself while the frame is stepped, so replaying it here
            // would apply it twice.
            if (e.value("inFrame", false)) continue;
            ++commands;
            CommandExecutor::replay(e["command"].get<std::string>(), e["args"]);
            if (differs(e, "after the command " + e["command"].get<std::string>() + " " + e["args"].dump())) break;
        } else if (e.contains("view")) {
            if (e.value("inFrame", false)) continue;
            if (GameController* gc = GameController::instance) gc->changeFloor(e["view"].get<int>());
        } else if (e.contains("end")) {
            if (differs(e, "at the end")) break;
        } else if (e.contains("hash")) {
            if (differs(e, "at a checkpoint")) break;
        }
    }
    if (previous) FloatingTextSink::install(previous);
    if (status == 0)
        std::printf("replay: %lld frames, %lld commands%s\n", static_cast<long long>(Time::frameCount()), commands,
                    verify ? (", " + std::to_string(checks) + " states verified").c_str() : "");
    return status;
}
