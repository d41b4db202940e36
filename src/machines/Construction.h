#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

class BoatFloor;
class Machine;

// Building, upgrading, selling and moving placed machines, with the save record, the floors' machine
// lists and the ship-wide bonus totals kept in step.
class Construction {
  public:
    // Placed machines on the ship at which a magic circle is granted (once per save): the new game has
    // two, so a player who builds three machines of their own gets one.
    static constexpr int kMagicCircleMilestone = 5;

    struct BuildResult {
        Machine* machine = nullptr;       // null when nothing was built
        bool grantedMagicCircle = false;  // this build reached the milestone
        int placed = 0;                   // machines on the ship after the build
    };

    // The machine template of a kind, or null.
    static Machine* templateOf(int32_t machineType);
    // Where a new machine is first shown on the floor in view: under the centre of the screen on that
    // floor's deck, else the middle of its build box.
    static glm::vec3 buildPoint();
    // A placement preview: a copy of `source` (a template or a placed machine, record copied) with no
    // parent, standing at `at`.
    static Machine& makePreview(const Machine& source, const glm::vec3& at);

    // Builds one machine of the kind from stock at `position` on the floor in view: a new record at level
    // 1, the floor's list, the bonus share, the achievement count and a save. Nothing when the stock is
    // empty or the floor takes no machines.
    static BuildResult build(int32_t machineType, const glm::vec3& position);
    // Gives one magic circle into stock when the ship has reached the milestone and none was ever
    // granted or researched (no magic-circle record yet). True when it gave one.
    static bool grantMagicCircleIfDue();

    // One level up, charged all or nothing; false (nothing changed) on a short balance, and for a machine
    // already at the top level (the 32-bit limit), which is not charged.
    static bool upgrade(Machine& machine);
    static bool atTopLevel(const Machine& machine);
    // Gold given back by a sale: half of 500 per level plus 500.
    static int32_t refund(const Machine& machine);
    // Removes the machine from the save record, its floor and the bonus totals, releases every crew
    // member bound to it, destroys it and pays the refund.
    static void sell(Machine& machine);
    // Puts the machine at `position` on the floor in view (its record follows when that is another
    // floor), shows it again and saves.
    static void moveTo(Machine& machine, const glm::vec3& position);
    // Ends the work of every crew member working at, walking to, booked on or waiting for the machine,
    // gives their places back and lets each decide anew; afterwards no hero refers to it.
    static void releaseCrew(Machine& machine);

    // The machine's share of the ship-wide bonuses at its level: what a magic circle adds to m1..m3 and
    // an offering table to pa, pb and pd; 0 for every other kind.
    static int32_t bonusShare(const Machine& machine);
    // Adds `delta` to the bonus totals the machine's kind feeds (m1..m3 or pa, pb, pd; nothing else).
    static void addBonus(const Machine& machine, int32_t delta);
    // Rebuilds the placed machines from the save record at start-up, in record order: a level of 0 or
    // less becomes 1, each machine is made from its kind's template under its floor's build container
    // at its stored position, shares its record and adds its bonus share as building does. A record
    // without a template or floor is skipped (logged) and stays in the save.
    static void rebuildPlaced();

    // The floor in view, or null.
    static BoatFloor* currentFloor();
    static int placedCount();
};
