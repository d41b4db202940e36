/*
 * Checks the price of a machine's next level, then lets Construction carry out the upgrade.
 */
#include "commands/UpgradeCommand.h"

#include "commands/Balance.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"

CommandCheck UpgradeCommand::query() const {
    const Machine* m = target();
    if (!m) return CommandCheck::no(CommandReason::NoTarget);
    int32_t gold = 0, diamond = 0, iron = 0;
    // Fills the three costs through its reference parameters.
    MachineUtils::upNeed(*m, gold, diamond, iron);
    return Balance::covers(gold, diamond, iron) ? CommandCheck::yes() : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult UpgradeCommand::execute() {
    Machine& m = *target();
    // A refusal at this point is reported as a short balance too.
    if (!Construction::upgrade(m)) return CommandResult::refused(CommandReason::ShortBalance);
    // Read after the upgrade, so it is the new level.
    return CommandResult::done({{"kind", static_cast<int32_t>(m.machineType)}, {"level", m.level()}});
}
