#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

class Hero;
class Machine;

// The work cycle: booking, waiting, starting, finishing with its pay-out, and the figures of a machine
// (work time, upgrade price, the ship-wide shares of magic circles and offering tables).
class MachineUtils {
  public:
    static bool canWork(const Machine& machine);
    static void bookWork(Machine& machine, Hero& hero);
    static void waitWork(Machine& machine, Hero& hero);
    static void startWork(Machine& machine, Hero& hero);
    static void interruptWork(Hero& hero);
    static void finishWork(Machine& machine, Hero& hero);
    static float calcSecond(const Machine& machine);
    static glm::vec3 getMachinePos(const Machine& machine);
    static void getWorkPosition(Machine& machine, Hero& hero, glm::vec3& target, float& offset);
    static void upNeed(const Machine& machine, int32_t& gold, int32_t& diamond, int32_t& iron);
    static void calcFZ(const Machine& machine, int32_t& i, int32_t& up1, int32_t& in1);
    static void calcGFT(const Machine& machine, int32_t& i, int32_t& up1, int32_t& in1);

    // Whether the hero holds a work place at this machine.
    static bool holdsPlace(const Machine& machine, const Hero& hero);

  private:
    // The place the hero holds at this machine, or null.
    static const glm::vec3* placeOf(const Machine& machine, const Hero& hero);
    // Gives the hero's place back to the free places; false when it held none.
    static bool releasePlace(Machine& machine, Hero& hero);
    static void removeFromLists(Machine& machine, Hero& hero);
    static void payOut(Machine& machine, Hero& hero);
};
