/*
 * Pays out an offer whose contents were fixed beforehand, and converts it to and from JSON
 * arguments. args() and fromArgs() must agree on the offer words and keys, or a written command
 * cannot be made again.
 */
#include "commands/TakeAdOfferCommand.h"

#include "core/DataManager.h"
#include "rewards/SupplyBoxes.h"

namespace {
// Keeps just the kind numbers; quality and picture are not written, so items rebuilt by fromArgs()
// carry the defaults for both.
nlohmann::ordered_json kinds(const std::vector<BagItem>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BagItem& item : items) list.push_back(static_cast<int32_t>(item.itemType));
    return list;
}
}  // namespace

nlohmann::ordered_json TakeAdOfferCommand::args() const {
    switch (offer_) {
        case Offer::Gold:
            return {{"offer", "gold"}, {"amount", amount_}};
        case Offer::Diamond:
            return {{"offer", "diamond"}, {"amount", amount_}};
        case Offer::Items:
            break;
    }
    // The items case breaks out to here, so every path returns a value.
    return {{"offer", "items"}, {"items", kinds(items_)}};
}

// An unknown offer word returns false and leaves out untouched; a missing key or a wrong value
// type throws from at() or get() instead.
bool TakeAdOfferCommand::fromArgs(const nlohmann::ordered_json& args, TakeAdOfferCommand& out) {
    const std::string offer = args.at("offer").get<std::string>();
    if (offer == "gold") {
        out = gold(args.at("amount").get<int32_t>());
    } else if (offer == "diamond") {
        out = diamonds(args.at("amount").get<int32_t>());
    } else if (offer == "items") {
        std::vector<BagItem> list;
        for (const auto& k : args.at("items")) {
            BagItem item;
            item.itemType = static_cast<ItemType>(k.get<int32_t>());
            list.push_back(item);
        }
        out = items(std::move(list));
    } else {
        return false;
    }
    return true;
}

CommandResult TakeAdOfferCommand::execute() {
    switch (offer_) {
        case Offer::Gold:
            DataManager::instance->AddMoney(amount_);
            break;
        case Offer::Diamond:
            DataManager::instance->AddDiamond(amount_);
            break;
        case Offer::Items:
            SupplyBoxes::addToBag(items_);
            return CommandResult::done({{"items", kinds(items_)}});
    }
    return CommandResult::done();
}
