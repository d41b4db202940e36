/*
 * Builds the single steps that make up an action. Each factory sets the kind and just the fields
 * that kind uses, leaving the others at their defaults, so a reader must look at the type before
 * relying on a target, position or floor.
 */
#include "crew/MyState.h"

#include "core/TextFormat.h"
#include "crew/Hero.h"
#include "machines/Machine.h"

std::shared_ptr<MyState> MyState::Idle(float t) {
    auto s = std::make_shared<MyState>(MyStateType::Idle);
    // Both fields start at the same value: a wait of 2 begins with exitTime 2 and curTime 2.
    s->exitTime = t;
    s->curTime = t;
    return s;
}

std::shared_ptr<MyState> MyState::MovePos(const glm::vec3& pos) {
    auto s = std::make_shared<MyState>(MyStateType::MovePos);
    s->pos = pos;
    return s;
}

std::shared_ptr<MyState> MyState::MoveTarget(Hero* enemy) {
    auto s = std::make_shared<MyState>(MyStateType::MoveTarget);
    s->enemy = enemy;
    return s;
}

std::shared_ptr<MyState> MyState::Send(const glm::vec3& pos, int32_t floor) {
    auto s = std::make_shared<MyState>(MyStateType::Send);
    // This is the one step that carries a floor as well as a position.
    s->pos = pos;
    s->floor = floor;
    return s;
}

std::shared_ptr<MyState> MyState::Sleeping(Machine* machine) {
    auto s = std::make_shared<MyState>(MyStateType::Sleeping);
    s->machine = machine;
    return s;
}

std::shared_ptr<MyState> MyState::Working(Machine* machine) {
    auto s = std::make_shared<MyState>(MyStateType::Working);
    s->machine = machine;
    return s;
}

std::shared_ptr<MyState> MyState::Fighting(Hero* enemy) {
    auto s = std::make_shared<MyState>(MyStateType::Fighting);
    s->enemy = enemy;
    return s;
}

// The floor is not printed, so two Send steps that differ only in floor give the same text.
std::string MyState::ToString() const {
    return "IsStart: " + std::string(TextFormat::boolean(isStart)) +
           ", ExitTime: " + TextFormat::number(exitTime) + ", CurTime: " + TextFormat::number(curTime) +
           ", Type: " + myStateTypeName(type) + ", Machine: " + (machine.get() ? "Machine" : "null") +
           ", Enemy: " + (enemy.get() ? "Hero" : "null") + ", Pos: " + TextFormat::vec(pos);
}
