#pragma once
#include "commands/Command.h"

// Collects the offline earnings on offer (the offline panel's buttons): the gold, diamonds and iron into
// the wallet and the items into the bag, all twice over when `doubled` (after a watched advert), counted
// for the achievements and saved. Refused when nothing is on offer and once it was collected: an offer is
// paid once. The result lists the kinds of the items that went into the bag ("items").
class ClaimOfflineCommand : public Command {
  public:
    explicit ClaimOfflineCommand(bool doubled) : doubled_(doubled) {}
    const char* name() const override { return "claimOffline"; }
    nlohmann::ordered_json args() const override { return {{"double", doubled_}}; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    bool doubled_;
};
