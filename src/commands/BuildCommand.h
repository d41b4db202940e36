#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "commands/Command.h"

// Confirms the placement under way as a new machine of the kind at `position` on the floor in view (the
// placement's OK button): the preview goes, the machine is built from stock at level 1. Refused when no
// placement is under way or the stock is empty. The result names the new machine ("floor", "index",
// "level") and whether the build earned the magic circle ("magicCircle").
class BuildCommand : public Command {
  public:
    BuildCommand(int32_t machineType, const glm::vec3& position) : kind_(machineType), position_(position) {}
    const char* name() const override { return "build"; }
    nlohmann::ordered_json args() const override;
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    int32_t kind_;
    glm::vec3 position_;
};
