#pragma once
#include "commands/Command.h"

// Recruits the candidate in slot 1, 2 or 3 (the recruitment panel's buy button) for its price: it joins
// the crew and the record, is counted for the achievements and saved, and three new candidates are drawn
// for the grown crew. Refused with no candidate in the slot (none chosen) and on a short balance. The
// result names the new crew member ("crew", its index in the crew list) and its "level".
class RecruitCommand : public Command {
  public:
    explicit RecruitCommand(int slot) : slot_(slot) {}
    const char* name() const override { return "recruit"; }
    nlohmann::ordered_json args() const override { return {{"slot", slot_}}; }
    CommandCheck query() const override;

    // The candidates as the result lists them.
    static nlohmann::ordered_json describeCandidates();

  protected:
    CommandResult execute() override;

  private:
    int slot_;
};
