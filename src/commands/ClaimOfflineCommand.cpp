/*
 * Pays out the pending offline offer once, into the wallet and the bag. The shared OfflineClaim
 * instance holds both the offer and the paid flag, which the query reads and the run sets.
 */
#include "commands/ClaimOfflineCommand.h"

#include "core/DataManager.h"
#include "rewards/AchiProgress.h"
#include "rewards/OfflineClaim.h"

CommandCheck ClaimOfflineCommand::query() const {
    const OfflineClaim* claim = OfflineClaim::instance;
    if (!claim || !claim->offered) return CommandCheck::no(CommandReason::NothingOffered);
    if (claim->paid) return CommandCheck::no(CommandReason::AlreadyClaimed);
    return CommandCheck::yes();
}

CommandResult ClaimOfflineCommand::execute() {
    OfflineClaim& claim = *OfflineClaim::instance;
    // From here on the query answers AlreadyClaimed, whichever factor the next command carries.
    claim.paid = true;
    const OfflineEarnings::Offer& o = claim.offer;
    DataManager& dm = *DataManager::instance;
    const int32_t f = doubled_ ? 2 : 1;
    dm.AddMoney(o.money * f);
    dm.AddDiamond(o.diamond * f);
    dm.AddIron(o.iron * f);
    auto& bag = dm.saveDataPo->bagItemPoList;
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    // Doubling repeats the whole list: items 3 and 7 enter the bag as 3, 7, 3, 7.
    for (int pass = 0; pass < f; ++pass)
        for (const BagItem& item : o.items) {
            BagItemPo po;
            po.itemType = static_cast<int32_t>(item.itemType);
            bag.push_back(po);
            kinds.push_back(po.itemType);
        }
    AchiProgress::addAchiByType(AchiType::GetOfflineTimes, 1);
    dm.saveData();
    return CommandResult::done({{"items", kinds}});
}
