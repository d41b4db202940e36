#pragma once
#include <glm/vec3.hpp>

#include "commands/MachineCommand.h"

// Confirms moving a placed machine to `position` on the floor in view (the placement's OK button during a
// move): the preview goes, the machine stands there, shown again, its record following it to the new
// floor. Refused when no placement is under way. The result tells where it now stands ("floor", "index").
class MoveCommand : public MachineCommand {
  public:
    MoveCommand(int32_t floor, int32_t index, const glm::vec3& position)
        : MachineCommand(floor, index), position_(position) {}
    MoveCommand(const Machine& machine, const glm::vec3& position) : MachineCommand(machine), position_(position) {}
    const char* name() const override { return "move"; }
    nlohmann::ordered_json args() const override;
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    glm::vec3 position_;
};
