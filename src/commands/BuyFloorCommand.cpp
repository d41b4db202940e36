/*
 * Sells floors one at a time, with the record's boatMaxFloor serving both as progress and as the
 * key to the price table. Query and run each look the price up from that value, so they agree as
 * long as it does not change in between.
 */
#include "commands/BuyFloorCommand.h"

#include "commands/Balance.h"
#include "core/DataManager.h"
#include "core/GameController.h"

BuyFloorCommand::Price BuyFloorCommand::price(int32_t lockFloor) {
    switch (lockFloor) {
        case 1:
            return {2000, 0, 0};
        case 2:
            return {4000, 0, 0};
        case 3:
            return {10000, 0, 50};
        case 4:
            return {50000, 100, 100};
        case 5:
            return {100000, 2000, 1000};
        default:
            return {500000, 50000, 100000};
    }
}

CommandCheck BuyFloorCommand::query() const {
    const int32_t floors = DataManager::instance->saveDataPo->boatMaxFloor;
    // The top floor itself can still be bought: at 5 the purchase goes through and leaves 6, which
    // is refused here.
    if (floors > kTopFloor) return CommandCheck::no(CommandReason::TopFloor);
    const Price p = price(floors);
    return Balance::covers(p.money, p.diamond, p.iron) ? CommandCheck::yes()
                                                       : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult BuyFloorCommand::execute() {
    DataManager& dm = *DataManager::instance;
    // Must be read before the increment below, or the next floor's price would be charged.
    const Price p = price(dm.saveDataPo->boatMaxFloor);
    if (!dm.Cost(p.money, p.diamond, p.iron)) return CommandResult::refused(CommandReason::ShortBalance);
    dm.saveDataPo->boatMaxFloor += 1;
    if (GameController* gc = GameController::instance) gc->refreshFloorButton();
    dm.saveData();
    return CommandResult::done({{"boatMaxFloor", dm.saveDataPo->boatMaxFloor}});
}
