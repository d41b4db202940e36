#pragma once
#include <cstdint>

#include "commands/Command.h"

// Buys the next floor (the floor shop's buy button): pays its price all or nothing, raises the record's
// boatMaxFloor, shows the new floor's button and saves. Refused once every floor is bought and on a short
// balance. Owns the floor price table. The result tells the new "boatMaxFloor".
class BuyFloorCommand : public Command {
  public:
    struct Price {
        int32_t money = 0;
        int32_t diamond = 0;
        int32_t iron = 0;
    };
    // The last floor index a purchase can unlock.
    static constexpr int32_t kTopFloor = 5;
    // The price of unlocking floor `lockFloor` (the current boatMaxFloor): 2000 gold for floor 1, 4000 for
    // 2, 10000 and 50 iron for 3, 50000, 100 diamonds and 100 iron for 4, 100000, 2000 and 1000 for 5, and
    // 500000, 50000 and 100000 for any other value.
    static Price price(int32_t lockFloor);

    const char* name() const override { return "buyFloor"; }
    nlohmann::ordered_json args() const override { return nlohmann::ordered_json::object(); }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;
};
