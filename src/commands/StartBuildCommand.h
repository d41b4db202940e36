#pragma once
#include <cstdint>

#include "commands/Command.h"

// Starts placing a machine of a kind from stock (the build list's build button): a preview stands at the
// build point of the floor in view and the placement is under way. Refused with no stock of the kind,
// or when the kind has no template or the floor in view takes no machines. A placement still under way is
// replaced. The result tells where the preview stands ("x", "y", "z").
class StartBuildCommand : public Command {
  public:
    explicit StartBuildCommand(int32_t machineType) : kind_(machineType) {}
    const char* name() const override { return "startBuild"; }
    nlohmann::ordered_json args() const override { return {{"kind", kind_}}; }
    CommandCheck query() const override;

  protected:
    CommandResult execute() override;

  private:
    int32_t kind_;
};
