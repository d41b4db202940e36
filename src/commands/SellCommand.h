#pragma once
#include "commands/MachineCommand.h"

// Sells a placed machine (the machine panel's sell button, after the player confirmed): it leaves the
// ship and half of its worth comes back in gold. The result tells the "kind" and "level" sold.
class SellCommand : public MachineCommand {
  public:
    using MachineCommand::MachineCommand;
    const char* name() const override { return "sell"; }

  protected:
    CommandResult execute() override;
};
