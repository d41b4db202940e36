#pragma once
#include <cstdint>

#include "commands/Command.h"

// One research attempt on a machine kind (the build list's research button): refused for a kind that
// cannot be researched and on a short balance; the result tells the roll ("draw", "rate", "success")
// and the kind's stock afterwards ("have").
class ResearchCommand : public Command {
  public:
    explicit ResearchCommand(int32_t machineType) : kind_(machineType) {}
    const char* name() const override { return "research"; }
    nlohmann::ordered_json args() const override { return {{"kind", kind_}}; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    int32_t kind_;
};
