/*
 * Allows one sign-in per day and pays its diamonds by the count of earlier sign-ins.
 */
#include "commands/SignInCommand.h"

#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "rewards/AchiProgress.h"

CommandCheck SignInCommand::query() const {
    const SaveDataPo& rec = *DataManager::instance->saveDataPo;
    return DataUtils::calaIsNewDay(rec.sign_lastTime) ? CommandCheck::yes()
                                                      : CommandCheck::no(CommandReason::AlreadyClaimed);
}

CommandResult SignInCommand::execute() {
    SaveDataPo& rec = *DataManager::instance->saveDataPo;
    // Taken before the count grows: a first sign-in has k = 0 and pays (0 * 100 + 100) * 2 = 200,
    // or 400 when doubled.
    const int32_t k = rec.sign_times;
    Counter::add(rec.sign_times, 1);
    // Storing today's date is what makes query() refuse a second sign-in.
    rec.sign_lastTime = DataUtils::formatDateStr(Host::clock().localNow());
    AchiProgress::addAchiByType(AchiType::SignTimes, 1);
    DataManager::instance->AddDiamond(Counter::saturate(int64_t{todayReward(k)} * (doubled_ ? 2 : 1)));
    return CommandResult::done({{"signTimes", rec.sign_times}});
}
