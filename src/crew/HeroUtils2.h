#pragma once
#include <memory>
#include <vector>

#include "core/MachineType.h"
#include "crew/HeroStatus.h"

class Hero;
class Machine;
class MyAction;
class MyState;

// What a crew member does every fixed step: keep or replace its action, lay out the steps of a new one,
// run the current step (shared with enemies), and choose the next action when it has none.
class HeroUtils2 {
  public:
    static constexpr float atkDistance = 5.0f;   // fight at once when closer; a chase ends within this
    static constexpr float kNearMachine = 4.0f;  // start or queue without walking when closer
    static constexpr float kArrived = 1.0f;      // a walk ends this close to its destination
    static constexpr int kTired = 2;             // stamina below this sends a crew member to bed
    static constexpr float kSnapToMesh = 2.0f;   // how far a work place may lie off the walkable surface

    static void update(Hero& hero);
    static void updateState(Hero& hero, float deltaTime);
    // The same for `action`, which must be the hero's current action and which the caller holds for the
    // whole step (so a step that drops it from the hero does not end it mid-call).
    static void runState(Hero& hero, MyAction& action, float deltaTime);
    static std::shared_ptr<MyAction> genNextAction(Hero& hero);
    static std::shared_ptr<MyAction> aiFind(Hero& hero);

    static Machine* searchMachine(MachineType machineType);
    static Machine* searchMachine_noWorker_noWaiter(Machine* paichu);
    static Machine* searchMachine_lessWaiter(Machine* paichu);
    static Machine* searchMachine_random(Machine* paichu);
    static std::vector<Machine*> getAllMachines(Machine* paichu);

    static void changeStatus(Hero& hero, HeroStatus newStatus);
    static void PatrolGroup(Hero& hero);
    static bool noTime(Hero& hero, float deltaTime);
    static bool noTime(MyAction& curAction, MyState& curState, float deltaTime);
    static bool Hit(Hero& hero, Hero& enemy);

  private:
    static void startAction(Hero& hero, MyAction& action, int floor);
    static void startWorkStep(Hero& hero, MyAction& action, MyState& s, Machine& m, bool sleep);
    static void chatter(Hero& hero);
    // One function per kind of step, run by updateState.
    static void stepIdle(Hero& hero, MyAction& action, MyState& s, float deltaTime);
    static void stepMovePos(Hero& hero, MyAction& action, MyState& s, float deltaTime);
    static void stepMoveTarget(Hero& hero, MyAction& action, MyState& s, float deltaTime);
    static void stepSend(Hero& hero, MyAction& action, MyState& s);
    static void stepWork(Hero& hero, MyAction& action, MyState& s, float deltaTime);  // working and sleeping
    static void stepFighting(Hero& hero, MyAction& action, MyState& s, float deltaTime);
    static std::shared_ptr<MyAction> workChoice(Machine* paichu);
};
