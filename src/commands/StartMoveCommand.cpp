/*
 * Swaps a placed machine for a preview at the same position and starts the placement.
 */
#include "commands/StartMoveCommand.h"

#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "platform/GameObject.h"

CommandResult StartMoveCommand::execute() {
    Machine& m = *target();
    const glm::vec3 at = m.gameObject().position();
    Machine& preview = Construction::makePreview(m, at);
    // Hidden only after the preview has been made from it.
    m.gameObject().setActive(false);
    Placement::begin(preview);
    return CommandResult::done({{"x", at.x}, {"y", at.y}, {"z", at.z}});
}
