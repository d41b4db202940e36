/*
 * Sells supply boxes by matching each kind of box to a price and an opening routine. The query
 * only compares the price with the balance, while the run pays first and opens afterwards, so a
 * failed payment yields no items. The drawn items stay in the command for the panel, and their
 * kinds go into the result.
 */
#include "commands/BuyBoxCommand.h"

#include "commands/Balance.h"
#include "core/DataManager.h"
#include "rewards/SupplyBoxes.h"

namespace {
// Indexed by the numeric value of Box, so the order must match the enum; the loop in boxFromName
// also relies on there being four entries.
constexpr const char* kNames[] = {"ordinary", "advanced", "advanced10", "free"};

nlohmann::ordered_json kinds(const std::vector<BagItem>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BagItem& item : items) list.push_back(static_cast<int32_t>(item.itemType));
    return list;
}
}  // namespace

const char* BuyBoxCommand::boxName(Box box) {
    return kNames[static_cast<int>(box)];
}

bool BuyBoxCommand::boxFromName(const std::string& name, Box& box) {
    for (int k = 0; k < 4; ++k)
        if (name == kNames[k]) {
            // Written only on a match; for an unknown word the caller's value stays as it was.
            box = static_cast<Box>(k);
            return true;
        }
    return false;
}

CommandCheck BuyBoxCommand::query() const {
    bool covered = true;
    switch (box_) {
        case Box::Ordinary:
            covered = Balance::coversGold(SupplyBoxes::basePrice());
            break;
        case Box::Advanced:
            covered = Balance::coversDiamond(SupplyBoxes::kAdvancedPrice);
            break;
        case Box::AdvancedTen:
            covered = Balance::coversDiamond(SupplyBoxes::kAdvancedTenPrice);
            break;
        // Has no price, so covered keeps its initial true.
        case Box::Free:
            break;
    }
    return covered ? CommandCheck::yes() : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult BuyBoxCommand::execute() {
    DataManager& dm = *DataManager::instance;
    // Refers to the member, so what is assigned below is what items() returns after the run.
    std::vector<BagItem>& items = items_;
    switch (box_) {
        case Box::Ordinary:
            if (!dm.CostMoney(SupplyBoxes::basePrice())) return CommandResult::refused(CommandReason::ShortBalance);
            items = SupplyBoxes::openBase();
            break;
        case Box::Free:
            items = SupplyBoxes::openBase();
            break;
        case Box::Advanced:
            if (!dm.CostDiamond(SupplyBoxes::kAdvancedPrice)) return CommandResult::refused(CommandReason::ShortBalance);
            items = SupplyBoxes::openAdvanced(1);
            break;
        case Box::AdvancedTen:
            if (!dm.CostDiamond(SupplyBoxes::kAdvancedTenPrice))
                return CommandResult::refused(CommandReason::ShortBalance);
            items = SupplyBoxes::openAdvanced(10);
            break;
    }
    return CommandResult::done({{"items", kinds(items)}});
}
