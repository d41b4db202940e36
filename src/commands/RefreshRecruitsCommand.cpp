/*
 * Charges the refresh cost, then replaces the candidates on terms for the current crew size.
 */
#include "commands/RefreshRecruitsCommand.h"

#include "commands/Balance.h"
#include "commands/RecruitCommand.h"
#include "commands/RecruitPool.h"
#include "core/DataManager.h"
#include "crew_ui/RecruitTerms.h"

CommandCheck RefreshRecruitsCommand::query() const {
    // Tested before the price, so a missing pool gives NoTarget even when the wallet is short as
    // well.
    if (!RecruitPool::instance) return CommandCheck::no(CommandReason::NoTarget);
    return Balance::coversGold(RecruitTerms::kRefreshCost) ? CommandCheck::yes()
                                                           : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult RefreshRecruitsCommand::execute() {
    DataManager& dm = *DataManager::instance;
    // Paying before clear() means that a failed payment leaves the old candidates on offer.
    if (!dm.CostMoney(RecruitTerms::kRefreshCost)) return CommandResult::refused(CommandReason::ShortBalance);
    RecruitPool& pool = *RecruitPool::instance;
    pool.clear();
    pool.refill(static_cast<int32_t>(dm.saveDataPo->heroPoList.size()));
    return CommandResult::done({{"candidates", RecruitCommand::describeCandidates()}});
}
