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
