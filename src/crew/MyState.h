/*
 * Holds the data for one step of an action in a single type shared by all kinds. `type` says which
 * kind it is, and each factory takes just what that kind needs: a time, a position, a floor, a
 * machine or a hero.
 */
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "crew/MyStateType.h"
#include "platform/LiveRef.h"

class Hero;
class Machine;

// One step of an action: walk somewhere, be sent to another floor, sleep, work, fight or wait.
class MyState {
  public:
    bool isStart = false;
    float exitTime = 20;
    float curTime = 20;
    MyStateType type;
    LiveRef<Machine> machine;
    LiveRef<Hero> enemy;
    glm::vec3 pos{0};
    int32_t floor = 0;

    // The kind must be given because `type` has no default; the other fields keep the values above
    // until they are set.
    explicit MyState(MyStateType t) : type(t) {}

    static std::shared_ptr<MyState> Idle(float t);
    static std::shared_ptr<MyState> MovePos(const glm::vec3& pos);
    static std::shared_ptr<MyState> MoveTarget(Hero* enemy);
    static std::shared_ptr<MyState> Send(const glm::vec3& pos, int32_t floor);
    static std::shared_ptr<MyState> Sleeping(Machine* machine);
    static std::shared_ptr<MyState> Working(Machine* machine);
    static std::shared_ptr<MyState> Fighting(Hero* enemy);

    std::string ToString() const;
};
