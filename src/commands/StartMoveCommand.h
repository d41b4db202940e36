#pragma once
#include "commands/MachineCommand.h"

// Starts moving a placed machine (the machine panel's move button): the machine is hidden and a preview
// of it stands in its place while the placement is under way. The placement's OK runs MoveCommand; its
// cancel shows the machine again. The result tells where the preview stands ("x", "y", "z").
class StartMoveCommand : public MachineCommand {
  public:
    using MachineCommand::MachineCommand;
    const char* name() const override { return "startMove"; }

  protected:
    CommandResult execute() override;
};
