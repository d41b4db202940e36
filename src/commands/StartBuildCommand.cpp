/*
 * Puts a preview of a stocked machine kind at the build point and hands it to the placement. The
 * stock is checked here, but this code does not lower it.
 */
#include "commands/StartBuildCommand.h"

#include "core/BoatFloor.h"
#include "core/BuildPanelPo.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "machines/Research.h"
#include "platform/GameObject.h"

CommandCheck StartBuildCommand::query() const {
    const BuildPanelPo* stock = Research::recordOf(kind_);
    if (!stock || stock->haveCount <= 0) return CommandCheck::no(CommandReason::NoStock);
    // execute() dereferences the template without testing it, so it relies on this check.
    if (!Construction::templateOf(kind_) || !Construction::currentFloor()) return CommandCheck::no(CommandReason::NoTarget);
    return CommandCheck::yes();
}

CommandResult StartBuildCommand::execute() {
    const glm::vec3 at = Construction::buildPoint();
    Machine& preview = Construction::makePreview(*Construction::templateOf(kind_), at);
    Placement::begin(preview);
    // Read back from the preview after begin(), not copied from the build point.
    const glm::vec3 p = preview.gameObject().position();
    return CommandResult::done({{"x", p.x}, {"y", p.y}, {"z", p.z}});
}
