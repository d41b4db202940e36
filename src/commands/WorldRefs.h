#pragma once
#include <cstdint>

class Hero;
class Machine;

// How commands name what lives in the world: a placed machine by its floor and its index in that floor's
// machine list (as the state snapshot and scripts name machine1_0), a crew member by its index in the
// ship's crew list (crew0). Names, not pointers, so a command can be made again from its arguments.
class WorldRefs {
  public:
    // The machine, or null when the ship has no such floor or index.
    static Machine* machine(int32_t floor, int32_t index);
    // Where a placed machine stands; false (both -1) for a machine not on the ship (a preview, a template).
    static bool place(const Machine& machine, int32_t& floor, int32_t& index);
    static Hero* crew(int32_t index);
    // The index in the crew list, -1 for a hero not in it (a raider, a candidate).
    static int32_t crewIndex(const Hero& hero);
};
