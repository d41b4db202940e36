/*
 * Looks the machine up by floor and index on every call instead of keeping a pointer, so query()
 * sees the current state.
 */
#include "commands/MachineCommand.h"

#include "commands/WorldRefs.h"

MachineCommand::MachineCommand(const Machine& machine) : floor_(-1), index_(-1) {
    WorldRefs::place(machine, floor_, index_);
}

Machine* MachineCommand::target() const {
    return WorldRefs::machine(floor_, index_);
}

CommandCheck MachineCommand::query() const {
    return target() ? CommandCheck::yes() : CommandCheck::no(CommandReason::NoTarget);
}
