// The two stacks of a hero: actions with their countdowns, and the steps each action lays out.
#include <gtest/gtest.h>

#include "crew/Hero.h"
#include "crew/HeroUtils2.h"
#include "crew/MyAction.h"

TEST(ActionTest, ConstructorsSetKindsAndTimeBudgets) {
    struct Case {
        std::shared_ptr<MyAction> a;
        MyActionType type;
        float exitTime, curTime;
    } cases[] = {
        {MyAction::Idle(), MyActionType::Idle, 30, 30},
        {MyAction::Freeze(5), MyActionType::Freeze, 5, 30},  // the time limit is informational
        {MyAction::Work(nullptr), MyActionType::Work, 30, 30},
        {MyAction::Fight(nullptr), MyActionType::Fight, 30, 30},
        {MyAction::Patrol(), MyActionType::Patrol, 30, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->type, c.type);
        EXPECT_FLOAT_EQ(c.a->exitTime, c.exitTime);
        EXPECT_FLOAT_EQ(c.a->curTime, c.curTime);
        // A new action is not started and holds no steps; they are pushed separately.
        EXPECT_FALSE(c.a->isStart);
        EXPECT_TRUE(c.a->stack.empty());
    }
    // Steps have time budgets of their own: Idle takes its budget from the argument, while MovePos
    // and Fighting get 20 without being given one.
    EXPECT_FLOAT_EQ(MyState::Idle(60)->curTime, 60);
    EXPECT_FLOAT_EQ(MyState::Idle(60)->exitTime, 60);
    EXPECT_FLOAT_EQ(MyState::MovePos({1, 2, 3})->curTime, 20);
    EXPECT_EQ(MyState::Send({1, 2, 3}, 4)->floor, 4);
    EXPECT_FLOAT_EQ(MyState::Fighting(nullptr)->exitTime, 20);
}

// getCurState() takes the top of the stack when no step is current, so an action has to push its
// last step first: pushed A, B, C, D, they run D, C, B, A.
TEST(ActionTest, StepsRunInReverseOrderOfPushing) {
    auto a = MyAction::Patrol();
    EXPECT_EQ(a->getCurState(), nullptr);  // nothing pushed, nothing current
    a->push(MyState::Idle(1));             // A
    a->push(MyState::MovePos({0, 0, 0}));  // B
    a->push(MyState::Send({0, 0, 0}, 0));  // C
    a->push(MyState::Idle(4));             // D
    std::vector<MyStateType> order;
    std::vector<float> times;
    while (auto s = a->getCurState()) {
        order.push_back(s->type);
        times.push_back(s->curTime);
        EXPECT_EQ(a->getCurState(), s);  // stays current until dropped
        // Clearing curState is what finishes a step; without it the loop would get D again each
        // time and never end.
        a->curState = nullptr;
    }
    EXPECT_EQ(order, (std::vector<MyStateType>{MyStateType::Idle, MyStateType::Send, MyStateType::MovePos,
                                               MyStateType::Idle}));
    // Both ends of the order are Idle steps, so only their times, 4 for D and 1 for A, tell them
    // apart.
    EXPECT_FLOAT_EQ(times.front(), 4);
    EXPECT_FLOAT_EQ(times.back(), 1);
}

TEST(ActionTest, CountdownsDropOnlyBelowZero) {
    auto a = MyAction::Patrol();
    a->push(MyState::Idle(0.04f));
    auto s = a->getCurState();
    // 0.5 is exact in binary, so taking 0.5 away leaves exactly 0 and tests the boundary without
    // rounding error.
    s->curTime = 0.5f;
    EXPECT_FALSE(HeroUtils2::noTime(*a, *s, 0.5f));  // exactly 0 is not yet over
    EXPECT_EQ(a->curState, s);
    EXPECT_TRUE(HeroUtils2::noTime(*a, *s, 0.02f));
    EXPECT_EQ(a->curState, nullptr);  // dropped, not pushed back
    EXPECT_TRUE(a->stack.empty());

    Hero hero;
    hero.curAction = MyAction::Patrol();
    hero.curAction->curTime = 1;
    EXPECT_FALSE(HeroUtils2::noTime(hero, 1));
    // Kept before the call because an expired action leaves curAction null and moves to
    // lastAction.
    auto current = hero.curAction;
    EXPECT_TRUE(HeroUtils2::noTime(hero, 0.02f));
    EXPECT_EQ(hero.curAction, nullptr);
    EXPECT_EQ(hero.lastAction, current);
}

TEST(ActionTest, DescriptionsNameEveryField) {
    auto a = MyAction::Freeze(5);
    a->push(MyState::Idle(5));
    // Moves the step from the stack into curState, which is why the text below has a stack of 0
    // and the Idle step under CurState.
    a->getCurState();
    const std::string text = a->ToString();
    // rfind() with position 0 can match only at the very start, so this is a prefix check, and
    // text after the step's type is left open.
    EXPECT_EQ(text.rfind("IsStart: False, ExitTime: 5, CurTime: 30, Type: Freeze, Machine: null, Enemy: "
                         "null, Stack: 0, CurState: IsStart: False, ExitTime: 5, CurTime: 5, Type: Idle",
                         0),
              0u)
        << text;
}
