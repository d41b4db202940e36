#pragma once
#include <memory>
#include <string>
#include <vector>

#include "crew/MyActionType.h"
#include "crew/MyState.h"
#include "platform/LiveRef.h"

class Hero;
class Machine;

// One intention of a hero (work at a machine, fight, patrol, stand still) with its own stack of steps.
class MyAction {
  public:
    bool isStart = false;
    float exitTime = 30;
    float curTime = 30;
    MyActionType type;
    LiveRef<Machine> machine;
    LiveRef<Hero> enemy;
    std::vector<std::shared_ptr<MyState>> stack;  // the next step at the back
    std::shared_ptr<MyState> curState;

    explicit MyAction(MyActionType t) : type(t) {}

    static std::shared_ptr<MyAction> Idle();
    static std::shared_ptr<MyAction> Freeze(float exitTime);
    static std::shared_ptr<MyAction> Work(Machine* machine);
    static std::shared_ptr<MyAction> Fight(Hero* enemy);
    static std::shared_ptr<MyAction> Patrol();

    void push(std::shared_ptr<MyState> s) { stack.push_back(std::move(s)); }
    // Pops the next step into curState when there is none; the current step, or null.
    std::shared_ptr<MyState> getCurState();
    // The same without a new handle on it (curState holds it), for the behaviour's every step.
    MyState* curStateNow();

    std::string ToString() const;
};
