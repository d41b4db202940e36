#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "core/BagItem.h"

// Pays an advert offer of the side buttons once the advert was watched (run from the advert client's
// completion): gold, diamonds, or items into the bag. The amount and the items were fixed when the offer
// was made, so they are the command's arguments. The result lists the kinds of items given ("items").
class TakeAdOfferCommand : public Command {
  public:
    enum class Offer { Gold, Diamond, Items };
    static TakeAdOfferCommand gold(int32_t amount) { return TakeAdOfferCommand(Offer::Gold, amount, {}); }
    static TakeAdOfferCommand diamonds(int32_t amount) { return TakeAdOfferCommand(Offer::Diamond, amount, {}); }
    static TakeAdOfferCommand items(std::vector<BagItem> items) {
        return TakeAdOfferCommand(Offer::Items, 0, std::move(items));
    }
    // From the arguments args() wrote; false for an offer it does not know.
    static bool fromArgs(const nlohmann::ordered_json& args, TakeAdOfferCommand& out);

    const char* name() const override { return "takeAdOffer"; }
    nlohmann::ordered_json args() const override;
    CommandCheck query() const override { return CommandCheck::yes(); }

  protected:
    CommandResult execute() override;

  private:
    TakeAdOfferCommand(Offer offer, int32_t amount, std::vector<BagItem> items)
        : offer_(offer), amount_(amount), items_(std::move(items)) {}
    Offer offer_;
    int32_t amount_;
    std::vector<BagItem> items_;
};
