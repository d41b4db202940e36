/*
 * Carries out a confirmed move: ends the preview, moves the machine, then looks up its new place
 * for the result.
 */
#include "commands/MoveCommand.h"

#include "commands/WorldRefs.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"

nlohmann::ordered_json MoveCommand::args() const {
    return {{"floor", floor_}, {"index", index_}, {"x", position_.x}, {"y", position_.y}, {"z", position_.z}};
}

CommandCheck MoveCommand::query() const {
    if (!target()) return CommandCheck::no(CommandReason::NoTarget);
    if (!Placement::preview()) return CommandCheck::no(CommandReason::NoPlacement);
    return CommandCheck::yes();
}

CommandResult MoveCommand::execute() {
    // Taken before the move, because floor_ and index_ describe the old place and need not lead to
    // this machine afterwards.
    Machine& m = *target();
    Placement::end();
    Construction::moveTo(m, position_);
    int32_t floor = -1, index = -1;
    WorldRefs::place(m, floor, index);
    return CommandResult::done({{"floor", floor}, {"index", index}});
}
