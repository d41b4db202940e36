/*
 * Collects a run's events from three sources, the command listener, the frame-end hook and the
 * floor-changed action, and appends them to the file in the order they happen. begin writes the
 * head before it hooks anything, frameLength adds timing for window runs, and finish writes the
 * end line and drops the stream, after which late callbacks write nothing.
 */
#include "app/ReplayRecorder.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/OutputGuard.h"
#include "app/Runtime.h"
#include "app/StateHash.h"
#include "commands/CommandExecutor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Time.h"

#ifndef SB_VERSION
#define SB_VERSION "0"
#endif

using json = nlohmann::ordered_json;

namespace {
// Pads the milliseconds to three digits, so 7 becomes ".007" and not ".7".
std::string stamp(const DateTime& t) {
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", t.millisecond);
    return t.format() + ms;
}
}  // namespace

ReplayRecorder::ReplayRecorder() = default;

// The command listener is removed by its id, while the two callbacks left in the session hold a
// weak pointer to the flag and return early once it is false or gone.
ReplayRecorder::~ReplayRecorder() {
    *alive_ = false;
    if (listener_ >= 0) CommandExecutor::removeListener(listener_);
}

void ReplayRecorder::line(const std::string& text) {
    if (out_) *out_ << text << '\n';
}

bool ReplayRecorder::begin(const Options& o, Runtime& runtime, GameSession& session, std::string& why) {
    if (!OutputGuard::allows(o.recordFile, runtime.dataDir(), why)) return false;
    out_ = std::make_unique<std::ofstream>(o.recordFile, std::ios::binary | std::ios::trunc);
    if (!*out_) {
        out_.reset();
        why = "cannot write the replay " + o.recordFile;
        return false;
    }
    path_ = o.recordFile;
    windowed_ = !o.headless;
    json head = {{"replay", kFormat},
                 {"version", SB_VERSION},
                 {"seed", runtime.seed()},
                 {"now", stamp(runtime.clock().startDateTime())},
                 {"device", Host::device().deviceId},
                 {"lang", Host::device().systemLanguage},
                 {"ads", o.ads},
                 {"debug", o.debug},
                 {"texts", o.headless && o.scriptFile.empty() ? "none" : "shown"},
                 {"step", windowed_ ? json() : json(0.02)}};
    SaveDataPo record;
    std::string text, ignored;
    // When readStored fails the record is null, and the replay then leaves its store without one.
    head["record"] = DataManager::readStored(Host::device().deviceId, record, text, ignored) ? json::parse(text) : json();
    line(head.dump());
    listener_ = CommandExecutor::addListener([this](const Command& c, const CommandResult&) {
        const long long f = Time::frameCount();
        // After frame 12 has ended, a command at count 12 gets a hash; during frame 13 the count
        // is already 13, above lastFrameEnd_, and the command is marked inFrame.
        json e = {{"frame", f}, {"command", c.name()}, {"args", c.args()}};
        // A frame begun and not yet ended ran it itself: the replay's game runs it the same way.
        if (f > lastFrameEnd_)
            e["inFrame"] = true;
        else
            e["hash"] = StateHash::now();
        line(e.dump());
    });
    std::weak_ptr<bool> alive = alive_;
    session.assembly().loop().addFrameEnd([this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        lastFrameEnd_ = Time::frameCount();
        if (lastFrameEnd_ % kCheckpointFrames == 0)
            line(json({{"frame", lastFrameEnd_}, {"hash", StateHash::now()}}).dump());
    });
    session.assembly().controller().floorChangedAction.add([this, alive](int floor) {
        if (auto a = alive.lock(); !a || !*a) return;
        json e = {{"frame", Time::frameCount()}, {"view", floor}};
        if (Time::frameCount() > lastFrameEnd_) e["inFrame"] = true;
        line(e.dump());
    });
    return true;
}

void ReplayRecorder::frameLength(double dt) {
    // Headless runs need no such lines because their head names a fixed step of 0.02.
    if (!out_ || !windowed_) return;
    line(json({{"frame", Time::frameCount()}, {"dt", dt}, {"clock", Host::clock().realtimeSinceStartup()}}).dump());
}

bool ReplayRecorder::finish(std::string& why) {
    if (!out_) return true;
    line(json({{"frame", Time::frameCount()}, {"end", true}, {"hash", StateHash::now()}}).dump());
    out_->close();
    // Closing flushes the buffer, and the stream keeps earlier failures, so one test after it
    // covers the lines written before.
    const bool ok = !out_->fail();
    out_.reset();
    if (!ok) why = "the replay " + path_ + " could not be written whole";
    return ok;
}
