#pragma once
// A new game opens with its story tip and the day's sign-in. Tests about something else start from a
// player who has seen both: the story told and today's sign-in collected.
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "platform/Clock.h"
#include "platform/Host.h"

inline void skipWelcome() {
    SaveDataPo& rec = *DataManager::instance->saveDataPo;
    rec.isFirst = 1;
    rec.sign_lastTime = DataUtils::formatDateStr(Host::clock().localNow());
}

// The same through a script: close the story tip, then the sign-in panel once it has finished fading in.
inline constexpr const char* kCloseWelcome =
    "wait 1.7\ntap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 2\ntap SignPanel/up/CloseButton\nwait 0.6\n";

// For runs of the real program on a data directory: makes the stored record one of a player who has heard
// the story and signed in on `today` ("yyyy-MM-dd ..."), so the welcome does not cover what a test is
// about. A directory without a record holds a new game, which shows its welcome: the result is then the
// script lines that close it, to put in front of the test's script (otherwise "").
#ifdef SB_STARBOAT_EXE
#include <nlohmann/json.hpp>

#include "RunProgram.h"

inline std::string pastWelcome(const std::string& dataDir, const std::string& deviceId, const std::string& today) {
    const std::string where = " --data-dir " + dataDir + " --device-id " + deviceId;
    const RunResult exported = runStarboat("save export" + where);
    if (exported.status != 0) return kCloseWelcome;
    nlohmann::json record = nlohmann::json::parse(exported.out, nullptr, false);
    if (record.is_discarded()) return kCloseWelcome;
    record["isFirst"] = 1;
    record["sign_lastTime"] = today;
    const std::string file = dataDir + "/past-welcome.json";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return kCloseWelcome;
    const std::string text = record.dump();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    const bool ok = runStarboat("save import " + file + " --restamp" + where).status == 0;
    std::remove(file.c_str());
    return ok ? "" : kCloseWelcome;
}
#endif
