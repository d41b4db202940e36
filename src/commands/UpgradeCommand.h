#pragma once
#include "commands/MachineCommand.h"

// One level up for a placed machine (the machine panel's upgrade button), paid all or nothing in gold,
// diamonds and iron. Refused on a short balance. The result tells the new "level".
class UpgradeCommand : public MachineCommand {
  public:
    using MachineCommand::MachineCommand;
    const char* name() const override { return "upgrade"; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;
};
