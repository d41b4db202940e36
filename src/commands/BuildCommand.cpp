/*
 * Confirms a placement in two steps: the query requires an open preview and stock of the kind,
 * then the run closes the preview and builds. The position comes from the command itself, not from
 * the preview.
 */
#include "commands/BuildCommand.h"

#include "commands/WorldRefs.h"
#include "core/BuildPanelPo.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "machines/Research.h"

nlohmann::ordered_json BuildCommand::args() const {
    return {{"kind", kind_}, {"x", position_.x}, {"y", position_.y}, {"z", position_.z}};
}

CommandCheck BuildCommand::query() const {
    if (!Placement::preview()) return CommandCheck::no(CommandReason::NoPlacement);
    const BuildPanelPo* stock = Research::recordOf(kind_);
    if (!stock || stock->haveCount <= 0) return CommandCheck::no(CommandReason::NoStock);
    return CommandCheck::yes();
}

CommandResult BuildCommand::execute() {
    Placement::end();
    const Construction::BuildResult r = Construction::build(kind_, position_);
    // The placement has already ended here, so this refusal does not reopen it.
    if (!r.machine) return CommandResult::refused(CommandReason::NoTarget);
    // Stays -1 in the result if place() does not set it.
    int32_t floor = -1, index = -1;
    WorldRefs::place(*r.machine, floor, index);
    return CommandResult::done(
        {{"floor", floor}, {"index", index}, {"level", r.machine->level()}, {"magicCircle", r.grantedMagicCircle},
         {"placed", r.placed}});
}
