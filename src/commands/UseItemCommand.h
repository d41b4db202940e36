#pragma once
#include <cstdint>

#include "commands/Command.h"

class Hero;

// Uses the item at `bagIndex` of the bag, of kind `kind`, on the crew member at `crew` in the crew list
// (the inventory's use button): the record leaves the bag and its effect goes into the member's record.
// Refused for a member that is gone, for an unusable kind (space junk), and when the bag no longer holds
// that kind at that place (it changed under the open inventory). The result tells the member's "exp".
class UseItemCommand : public Command {
  public:
    UseItemCommand(int32_t bagIndex, int32_t kind, int32_t crew) : bagIndex_(bagIndex), kind_(kind), crew_(crew) {}
    UseItemCommand(int32_t bagIndex, int32_t kind, const Hero& member);
    const char* name() const override { return "useItem"; }
    nlohmann::ordered_json args() const override {
        return {{"bagIndex", bagIndex_}, {"kind", kind_}, {"crew", crew_}};
    }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    int32_t bagIndex_;
    int32_t kind_;
    int32_t crew_;
};
