#pragma once
#include <cstdint>

#include "commands/Command.h"

class Machine;

// The common part of the commands on one placed machine, named by its floor and its index in that
// floor's machine list: the arguments, and the refusal when no machine stands there.
class MachineCommand : public Command {
  public:
    MachineCommand(int32_t floor, int32_t index) : floor_(floor), index_(index) {}
    // The command for a machine on the ship (floor and index -1 when it is not on it: refused).
    explicit MachineCommand(const Machine& machine);
    nlohmann::ordered_json args() const override { return {{"floor", floor_}, {"index", index_}}; }
    CommandCheck query() const override;

  protected:
    Machine* target() const;
    int32_t floor_;
    int32_t index_;
};
