/*
 * Checks how tweens turn elapsed time into setter calls: easing, delays, completion, killing,
 * integer rounding, callbacks that change the running set, and tweens tied to a world object. The
 * tweens live in one shared TweenManager, so the fixture empties it before and after each test.
 * Most tests step that manager directly and inspect what the setters received. Those about time
 * scale or object lifetime run a GameLoop on a simulated clock instead, and its frames advance the
 * same manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Ease.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/World.h"

namespace {

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        Log::setQuiet(true);
        // The manager outlives a test, so a leftover tween would still tick here and be counted by
        // activeCount.
        manager().clear();
    }
    ~TweenTest() override {
        // Setters capture locals of the test body by reference, and those are gone by now, so no
        // tween may stay behind to call them. The time scale is global too and is put back to 1.
        manager().clear();
        Time::setTimeScale(1);
    }
    static TweenManager& manager() { return TweenManager::instance(); }
    // Both time arguments get the same step, so setUnscaled makes no difference to tests that use
    // this helper.
    static void tick(float dt) { manager().tick(dt, dt); }

    std::vector<float> seen;
    // Adds one entry per setter call, so the size of seen also tells how often the setter ran.
    std::function<void(float)> record() {
        return [this](float v) { seen.push_back(v); };
    }
};

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on Linear being the first ease, InOutBounce the last,
    // and no gaps between them.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(Easing::evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(Easing::evaluate(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.7f), 1);  // overshoots
    EXPECT_EQ(Easing::evaluate(Ease::OutQuad, 2), 1);     // clamped
}

TEST_F(TweenTest, DefaultIsOutQuadAndTheEndIsExactAndCompletesOnce) {
    int completed = 0;
    auto h = Tween::floatTo(2, 12, 1, record()).onComplete([&] { ++completed; });
    tick(0.5f);
    ASSERT_EQ(seen.size(), 1u);
    // Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so the value is 9.5.
    EXPECT_FLOAT_EQ(seen[0], 2 + 10 * 0.75f);
    EXPECT_TRUE(h.active());
    // The total of 1.1 s overruns the duration of 1 s; the setter must still get exactly 12, not a
    // value past it.
    tick(0.6f);
    EXPECT_EQ(seen.back(), 12);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.active());
    tick(1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager().activeCount(), 0);
}

TEST_F(TweenTest, EaseAndDelayShapeTheValues) {
    Tween::floatTo(0, 1, 1, record()).setEase(Ease::Linear).setDelay(0.5f);
    tick(0.25f);
    EXPECT_TRUE(seen.empty());
    tick(0.5f);  // 0.25 s into the run
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    // A start read from a getter is read when the delay is over, not when the tween is made.
    float width = 1;
    std::vector<float> w;
    Tween::floatTo([&] { return width; }, 3, 1, [&](float v) { w.push_back(v); })
        .setEase(Ease::Linear)
        .setDelay(0.5f);
    width = 2;
    // This tick uses up the delay exactly, so the run starts at progress 0 and sets the start
    // value, 2. The next tick is half way from 2 to 3, hence 2.5; a start read at creation would
    // have given 1 and then 2.
    tick(0.5f);
    tick(0.5f);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_FLOAT_EQ(w[0], 2);
    EXPECT_FLOAT_EQ(w[1], 2.5f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstTick) {
    int completed = 0;
    Tween::floatTo(0, 5, 0, record()).onComplete([&] { ++completed; });
    // Even a step of zero finishes it, and the setter gets the end value alone, without the start
    // value first.
    tick(0);
    EXPECT_EQ(seen, std::vector<float>{5});
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillStopsAndKillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    auto plain = Tween::floatTo(0, 1, 1, record()).onComplete([&] { ++completed; });
    tick(0.1f);
    // A plain kill leaves the value where the last tick put it and skips onComplete.
    plain.kill();
    tick(1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(plain.active());

    std::vector<int> ints;
    auto finishing =
        Tween::intTo(0, 10, 1, [&](int v) { ints.push_back(v); }).onComplete([&] { ++completed; });
    // Never ticked, it still sets 10 and completes at once. The second kill finds it finished and
    // does nothing, so the setter and the completion each run once.
    finishing.kill(true);
    finishing.kill(true);
    EXPECT_EQ(ints, std::vector<int>{10});
    EXPECT_EQ(completed, 1);
    // A default handle refers to no tween; killing it must be harmless.
    TweenHandle none;
    none.kill();
    EXPECT_FALSE(none.active());
}

TEST_F(TweenTest, IntegersRoundHalfToEvenAndKeepLargeValues) {
    std::vector<int> ints;
    Tween::intTo(0, 3, 1, [&](int v) { ints.push_back(v); }).setEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) tick(0.25f);
    // 0.75, 1.5, 2.25, end
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 2, 3}));
    int big = 0;
    // Floats near 2000000000 are 128 apart, so interpolating in float could not tell these two
    // ends from each other.
    Tween::intTo(2000000000, 2000000001, 1, [&](int v) { big = v; }).setEase(Ease::Linear);
    tick(0.2f);
    EXPECT_EQ(big, 2000000000);
    tick(1);
    EXPECT_EQ(big, 2000000001);
}

TEST_F(TweenTest, VectorsAndColoursMoveEveryChannel) {
    glm::vec3 p(0);
    Color c;
    Tween::vec3To({0, 0, 0}, {2, 4, -8}, 1, [&](const glm::vec3& v) { p = v; }).setEase(Ease::Linear);
    Tween::colorTo({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 1, [&](const Color& v) {
        c = v;
    }).setEase(Ease::Linear);
    // The halves are exact in binary, so the results can be compared without a tolerance.
    tick(0.5f);
    EXPECT_EQ(p, glm::vec3(1, 2, -4));
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
}

TEST_F(TweenTest, CallbacksMayStartKillAndClearTweens) {
    // A completion that starts the next tween: the new one begins on the next tick.
    std::vector<std::string> order;
    Tween::floatTo(0, 1, 0.1f, [&](float) { order.push_back("first"); }).onComplete([&] {
        Tween::floatTo(0, 1, 0.1f, [&](float) { order.push_back("second"); });
    });
    // One tick of 0.2 s outlasts a 0.1 s tween, so each tween records its name just once.
    tick(0.2f);
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    tick(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    // Killing itself from its own setter or completion, and killing one not yet ticked this round.
    TweenHandle self, victim;
    int victimCalls = 0;
    // kill(true) asks for the end value from inside the very setter that would deliver it, so this
    // must not recurse without end. The handle is captured by reference because it is assigned
    // only after the lambda is made.
    self = Tween::floatTo(0, 1, 1, [&](float) { self.kill(true); }).onComplete([&] { self.kill(); });
    victim = Tween::floatTo(0, 1, 1, [&](float) { ++victimCalls; });
    Tween::floatTo(0, 1, 0, [](float) {}).onComplete([&] { victim.kill(); });
    tick(0.1f);
    EXPECT_FALSE(self.active());
    EXPECT_EQ(victimCalls, 1);  // it ran before the killer in this tick
    tick(0.1f);
    EXPECT_EQ(victimCalls, 1);

    // Clearing everything from inside a callback.
    int after = 0;
    // The tween made after this one is dropped before its first turn in the same tick, so after
    // stays 0.
    Tween::floatTo(0, 1, 0, [](float) {}).onComplete([&] { manager().clear(); });
    Tween::floatTo(0, 1, 1, [&](float) { ++after; });
    tick(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(manager().activeCount(), 0);
}

TEST_F(TweenTest, TheLoopTicksOnGameTimeOrRealTime) {
    World world;
    SimulatedClock clock;
    GameLoop loop(world, clock);
    float scaled = 0, unscaled = 0;
    Tween::floatTo(0, 1, 1, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    Tween::floatTo(0, 1, 1, [&](float v) { unscaled = v; }).setEase(Ease::Linear).setUnscaled(true);
    Time::setTimeScale(0);
    // 25 frames of 0.02 s make 0.5 s of real time but no game time at scale 0.
    for (int i = 0; i < 25; ++i) loop.frame(0.02);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::setTimeScale(2);
    // Another 0.5 s of real time counts as 1 s of game time at scale 2, so both tweens reach their
    // end.
    for (int i = 0; i < 25; ++i) loop.frame(0.02);
    EXPECT_FLOAT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, ATweenTiedToAnObjectStopsWhenTheObjectGoes) {
    auto world = std::make_unique<World>();
    SimulatedClock clock;
    auto loop = std::make_unique<GameLoop>(*world, clock);
    GameObject& bar = world->create("bar");
    Sprite& sprite = bar.addComponent<Sprite>();
    int completed = 0, calls = 0;
    auto h = Tween::floatTo(sprite.width(), 3, 1,
                            [&](float v) {
                                ++calls;
                                sprite.setWidth(v);
                            })
                 .setTarget(&bar)
                 .onComplete([&] { ++completed; });
    loop->frame(0.02);
    EXPECT_EQ(calls, 1);
    // Destroyed with a delay the object stays, and so does its tween, until it is removed.
    world->destroy(bar, 0.1f);
    // The delay of 0.1 s is about five frames, so the object is gone well before these ten are
    // over.
    for (int i = 0; i < 10; ++i) loop->frame(0.02);
    const int before = calls;
    EXPECT_LT(before, 10);
    EXPECT_FALSE(h.active());
    loop->frame(0.02);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(completed, 0);
    // killAll returns how many tweens it ended; 0 shows that none is left under this target.
    EXPECT_EQ(Tween::killAll(&bar), 0);

    // Deleted along with its world, without hooks.
    GameObject& other = world->create("other");
    float value = 0;
    Tween::floatTo(0, 1, 1, [&](float v) { value = v; }).setTarget(&other);
    loop->frame(0.02);
    // The loop was built on the world, so it goes first.
    loop.reset();
    world.reset();
    // A value the tween cannot produce, so any late setter call would show.
    value = -1;
    tick(0.5f);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(manager().activeCount(), 0);
}

TEST_F(TweenTest, KillAllEndsTheTweensOfOneTarget) {
    World world;
    SimulatedClock clock;
    GameLoop loop(world, clock);
    GameObject& a = world.create("a");
    GameObject& b = world.create("b");
    float va = 0, vb = 0;
    Tween::floatTo(0, 1, 1, [&](float v) { va = v; }).setTarget(&a);
    Tween::floatTo(0, 5, 1, [&](float v) { va += v; }).setTarget(&a);
    Tween::floatTo(0, 1, 1, [&](float v) { vb = v; }).setTarget(&b);
    // Completing both in creation order sets va to 1 and then adds 5, giving 6; the reverse order
    // would leave 1.
    EXPECT_EQ(Tween::killAll(&a, true), 2);
    EXPECT_EQ(va, 6);
    loop.frame(0.5);
    EXPECT_EQ(va, 6);
    EXPECT_GT(vb, 0);
    EXPECT_EQ(manager().activeCount(), 1);
}

}  // namespace
