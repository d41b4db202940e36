#pragma once
#include <string>
#include <vector>

#include "core/BagItem.h"

#include "commands/Command.h"

// Buys and opens supply boxes (the shop's buy buttons): an ordinary box for its rising gold price, an
// advanced box for 200 diamonds, ten advanced boxes for 2000. `Free` is the ordinary box a watched
// advert pays for: no price, run from the advert's completion. Refused on a short balance. The result
// lists the kinds of the items that went into the bag ("items").
class BuyBoxCommand : public Command {
  public:
    enum class Box { Ordinary, Advanced, AdvancedTen, Free };
    explicit BuyBoxCommand(Box box) : box_(box) {}
    const char* name() const override { return "buyBox"; }
    nlohmann::ordered_json args() const override { return {{"box", boxName(box_)}}; }
    CommandCheck query() const override;

    // "ordinary", "advanced", "advanced10", "free"; and back (false for another word).
    static const char* boxName(Box box);
    static bool boxFromName(const std::string& name, Box& box);
    // After a run: the item templates that came out, in order (what the box list shows).
    const std::vector<BagItem>& items() const { return items_; }

  protected:
    CommandResult execute() override;

  private:
    Box box_;
    std::vector<BagItem> items_;
};
