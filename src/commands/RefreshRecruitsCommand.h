#pragma once
#include "commands/Command.h"

// Three new recruitment candidates for 1000 gold (the recruitment panel's refresh button): the old ones
// go. Refused on a short balance, and with no candidate pool (no recruitment panel). The result lists the
// new candidates ("candidates": template, level and price of each).
class RefreshRecruitsCommand : public Command {
  public:
    const char* name() const override { return "refreshRecruits"; }
    nlohmann::ordered_json args() const override { return nlohmann::ordered_json::object(); }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;
};
