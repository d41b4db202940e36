/*
 * Builds a hero's actions and hands out their steps one at a time. The factory methods set the
 * type and, for work or a fight, the target, but leave the step stack empty. Steps are taken from
 * the back, so whoever fills the stack must push the last step first.
 */
#include "crew/MyAction.h"

#include "core/TextFormat.h"
#include "crew/Hero.h"
#include "machines/Machine.h"

std::shared_ptr<MyAction> MyAction::Idle() {
    return std::make_shared<MyAction>(MyActionType::Idle);
}

std::shared_ptr<MyAction> MyAction::Freeze(float exitTime) {
    auto a = std::make_shared<MyAction>(MyActionType::Freeze);
    a->exitTime = exitTime;  // informational: the countdown keeps its 30 seconds
    return a;
}

std::shared_ptr<MyAction> MyAction::Work(Machine* machine) {
    auto a = std::make_shared<MyAction>(MyActionType::Work);
    a->machine = machine;
    return a;
}

std::shared_ptr<MyAction> MyAction::Fight(Hero* enemy) {
    auto a = std::make_shared<MyAction>(MyActionType::Fight);
    a->enemy = enemy;
    return a;
}

std::shared_ptr<MyAction> MyAction::Patrol() {
    return std::make_shared<MyAction>(MyActionType::Patrol);
}

std::shared_ptr<MyState> MyAction::getCurState() {
    curStateNow();
    return curState;
}

// A step leaves the stack as it becomes current, and stays current until curState is reset. After
// pushing A and then B, B comes out first; null means no step remains.
MyState* MyAction::curStateNow() {
    if (!curState && !stack.empty()) {
        curState = std::move(stack.back());
        stack.pop_back();
    }
    return curState.get();
}

std::string MyAction::ToString() const {
    return "IsStart: " + std::string(TextFormat::boolean(isStart)) +
           ", ExitTime: " + TextFormat::number(exitTime) + ", CurTime: " + TextFormat::number(curTime) +
           ", Type: " + myActionTypeName(type) + ", Machine: " + (machine.get() ? "Machine" : "null") +
           ", Enemy: " + (enemy.get() ? "Hero" : "null") + ", Stack: " + std::to_string(stack.size()) +
           ", CurState: " + (curState ? curState->ToString() : "null");
}
