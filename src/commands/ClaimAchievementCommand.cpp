#include "commands/ClaimAchievementCommand.h"

#include <limits>

#include "core/Counter.h"
#include "core/DataManager.h"
#include "rewards/AchiDef.h"
#include "rewards/AchiProgress.h"

namespace {
const AchiDef* defOf(AchiType type) {
    for (const AchiDef& d : AchiDef::all())
        if (d.achiType == type) return &d;
    return nullptr;
}
}  // namespace

CommandCheck ClaimAchievementCommand::query() const {
    const AchiDef* def = defOf(type_);
    if (!def) return CommandCheck::no(CommandReason::NoTarget);
    const AchiPo* po = AchiProgress::getAchiByType(type_);
    AchiPo none;
    int32_t target = 0;
    AchiProgress::calcSection(*def, po ? *po : none, target);
    // The claim count stops at the 32-bit limit: an achievement claimed that often is finished for good.
    const bool ready = (po ? po->dataCount : 0) >= target &&
                       (po ? po->gainCount : 0) < std::numeric_limits<int32_t>::max();
    return ready ? CommandCheck::yes() : CommandCheck::no(CommandReason::NotReached);
}

CommandResult ClaimAchievementCommand::execute() {
    // Read before the payment: the gain counts an achievement too, which may grow the list under `po`.
    AchiPo& po = AchiProgress::getOrMake(type_);
    Counter::add(po.gainCount, 1);
    const int32_t claimed = po.gainCount;
    DataManager::instance->AddDiamond(fivefold_ ? kFivefoldClaim : kClaim);
    return CommandResult::done({{"gainCount", claimed}});
}
