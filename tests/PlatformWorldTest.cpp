/*
 * Tests the object world and its frame loop through what the hooks leave behind. Recorder
 * components append one entry per hook to the fixture's trace, so a test sets up objects, calls
 * loop.frame with a chosen length and compares the order of the entries. A frame goes through
 * starts, fixed steps, updates, late updates and after-frame hooks, and its due destructions are
 * done before the frame-end hooks. Some tests act from inside a hook to pin down what may change
 * in mid-frame. The rest check the object tree, positions, copies of templates and the published
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

using Trace = std::vector<std::string>;

// Writes "hook:tag" for every hook into a shared trace; optional actions let a test act inside a hook.
class Recorder : public ComponentBase<Recorder> {
  public:
    // The trace is held by pointer, so a copy made by World::instantiate writes into the same
    // trace as its template.
    Recorder(Trace* trace, std::string tag) : trace_(trace), tag(std::move(tag)) {}

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        note("fixed");
        // The entry is noted before the action runs, so what the action causes follows it in the
        // trace. An empty std::function would throw when called, hence the test.
        if (onFixed) onFixed(*this);
    }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("late"); }
    void onDestroy() override {
        note("destroy");
        if (onDestroyed) onDestroyed(*this);
    }

    Trace* trace_;
    std::string tag;
    int value = 0;
    std::function<void(Recorder&)> onFixed, onUpdate, onDestroyed;

  private:
    void note(const char* hook) { trace_->push_back(std::string(hook) + ":" + tag); }
};

// Carries an id and overrides no hook, so a search or a copy can be checked without adding to the
// trace.
class Marker : public ComponentBase<Marker> {
  public:
    explicit Marker(int id) : id(id) {}
    int id;
};

class WorldTest : public ::testing::Test {
  protected:
    WorldTest() { Log::setQuiet(true); }
    // The time scale is static and would carry over into the next test.
    ~WorldTest() override { Time::setTimeScale(1); }

    // In a running world adding a component awakes it at once, so the tag goes in through the
    // constructor; set afterwards it would miss the awake entry.
    Recorder& record(GameObject& obj, const std::string& tag) {
        return obj.addComponent<Recorder>(&trace, tag);
    }
    // The trace entries for one hook, in order.
    Trace only(const std::string& hook) const {
        Trace out;
        for (const auto& t : trace)
            if (t.rfind(hook + ":", 0) == 0) out.push_back(t);
        return out;
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), entry));
    }

    // The order of these members matters: loop refers to world and clock and has to come after
    // them, and the trace comes first so that it outlives the components pointing to it.
    Trace trace;
    World world;
    SimulatedClock clock;
    GameLoop loop{world, clock};
};

TEST_F(WorldTest, StartUpRunsAwakesThenStartsThenPhasesInTreeOrder) {
    GameObject& a = world.create("A");
    GameObject& b = world.create("B", &a);
    GameObject& c = world.create("C");
    record(a, "A");
    record(b, "B");
    record(c, "C");
    record(b, "B2");
    loop.addAfterFrame([&] { trace.push_back("after"); });
    EXPECT_TRUE(trace.empty()) << "nothing runs before the world starts";

    // 0.02 is the length of one fixed step, so each component gets one. Tree order goes down
    // first: A, its child B with both components as they were added, then C.
    loop.frame(0.02);
    const Trace expected = {"awake:A",  "awake:B",  "awake:B2",  "awake:C",  "start:A",  "start:B",
                            "start:B2", "start:C",  "fixed:A",   "fixed:B",  "fixed:B2", "fixed:C",
                            "update:A", "update:B", "update:B2", "update:C", "late:A",   "late:B",
                            "late:B2",  "late:C",   "after"};
    EXPECT_EQ(trace, expected);

    trace.clear();
    // 0.01 is half a step, so no fixed update runs, and awake and start are not repeated.
    loop.frame(0.01);
    EXPECT_EQ(trace, (Trace{"update:A", "update:B", "update:B2", "update:C", "late:A", "late:B", "late:B2",
                            "late:C", "after"}));
}

TEST_F(WorldTest, ObjectMadeInAHookIsAwokenAtOnceAndStartedBeforeItsFirstUpdate) {
    GameObject& spawner = world.create("spawner");
    Recorder& r = record(spawner, "S");
    int frames = 0;
    r.onUpdate = [&](Recorder&) {
        if (++frames == 1) record(world.create("late"), "L");
    };
    r.onFixed = [&](Recorder&) {
        if (!world.find("fixed")) record(world.create("fixed"), "F");
    };

    loop.frame(0.02);
    // Made in update: awoken inside S's update, no update this frame.
    EXPECT_EQ(count("awake:L"), 1);
    EXPECT_EQ(count("start:L"), 0);
    EXPECT_EQ(count("update:L"), 0);
    EXPECT_EQ(count("late:L"), 0);
    // Made in a fixed step: started before the same frame's updates.
    EXPECT_EQ(only("update"), (Trace{"update:S", "update:F"}));

    trace.clear();
    loop.frame(0.02);
    // L came too late for the last frame's starts, so its start opens this one, before the fixed
    // step, and its first update follows in the same frame.
    EXPECT_EQ(trace.front(), "start:L");
    EXPECT_EQ(count("update:L"), 1);
}

TEST_F(WorldTest, ObjectMadeInStartIsStartedTheSameFrame) {
    struct Maker : ComponentBase<Maker> {
        Maker(World* w, Trace* t) : world(w), trace(t) {}
        // The child is made in the middle of the start phase. Its awake runs inside this call, and
        // its own start still comes before the frame's updates.
        void start() override { world->create("child", &gameObject()).addComponent<Recorder>(trace, "K"); }
        World* world;
        Trace* trace;
    };
    world.create("maker").addComponent<Maker>(&world, &trace);
    loop.frame(0.01);
    EXPECT_EQ(trace, (Trace{"awake:K", "start:K", "update:K", "late:K"}));
}

TEST_F(WorldTest, ComponentEnabledByAStartIsStartedTheSameFrameWhereverItStands) {
    // The enabled one comes first in tree order and is passed over before the start that enables it.
    struct Enabler : ComponentBase<Enabler> {
        explicit Enabler(Component* other) : other(other) {}
        void start() override { other->enabled = true; }
        Component* other;
    };
    GameObject& first = world.create("first");
    Recorder& late = record(first, "L");
    late.enabled = false;
    GameObject& hidden = world.create("hidden");
    record(hidden, "H");
    hidden.setActive(false);
    world.create("second").addComponent<Enabler>(&late);
    loop.frame(0.01);
    // A disabled component is still awoken, so awake:L comes first, although L can start only
    // after the Enabler's start has run. H leaves no entry because its object is inactive.
    EXPECT_EQ(trace, (Trace{"awake:L", "start:L", "update:L", "late:L"}));

    // Components waiting under an inactive object cost the start passes nothing and start once shown.
    trace.clear();
    loop.frame(0.01);
    hidden.setActive(true);
    loop.frame(0.01);
    EXPECT_EQ(only("start"), Trace{"start:H"});
    EXPECT_EQ(count("update:H"), 1);
}

// One run of the loop: frames are real frame lengths in seconds, timeScale multiplies them, and
// steps is the total of fixed steps expected from the whole run.
struct StepCase {
    const char* name;
    std::vector<double> frames;
    float timeScale;
    long long steps;
};

// Gives n frames of dt followed by tail. n must not be negative, since the cast would turn it into
// a huge size.
std::vector<double> repeat(double dt, int n, std::vector<double> tail = {}) {
    std::vector<double> v(static_cast<std::size_t>(n), dt);
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

TEST_F(WorldTest, FixedStepsFollowTheAccumulatorWithACapPerFrame) {
    // Steps are the scaled time divided by 0.02: 100 frames of 0.03 make 3 s and 150 steps, and 33
    // of them plus 0.01 make 1 s and 50. The sums must come out whole despite rounding, as with 60
    // frames of 1/60. A 10 s stall runs 8 steps and drops the rest: two more frames of 0.02 add
    // just one each, giving 10. At 100x a frame of 1/60 is worth 83 steps, so the limit of 8 does
    // not hold at that scale.
    const std::vector<StepCase> cases = {
        {"0.03 s frames over 3 s", repeat(0.03, 100), 1, 150},
        {"0.03 s frames over 1 s", repeat(0.03, 33, {0.01}), 1, 50},
        {"exact 0.02 s frames", repeat(0.02, 50), 1, 50},
        {"60 fps for 1 s", repeat(1.0 / 60, 60), 1, 50},
        {"short frames", repeat(0.007, 1000), 1, 350},
        {"a 10 s stall", {10.0}, 1, 8},
        {"a stall, then normal frames", {10.0, 0.02, 0.02}, 1, 10},
        {"double speed", repeat(0.02, 50), 2, 100},
        {"100x at 60 fps", repeat(1.0 / 60, 60), 100, 5000},
        {"stopped", repeat(0.02, 50), 0, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        World w;
        GameLoop l(w, clock);
        Time::setTimeScale(tc.timeScale);
        int seen = 0;
        float fixedDelta = 0;
        struct Counter : ComponentBase<Counter> {
            Counter(int* n, float* d) : n(n), d(d) {}
            // Counts the steps apart from the loop's own counter and keeps the deltaTime seen
            // inside a step, which has to be 0.02 whatever the scale.
            void fixedUpdate() override {
                ++*n;
                *d = Time::deltaTime();
            }
            int* n;
            float* d;
        };
        w.create("c").addComponent<Counter>(&seen, &fixedDelta);
        for (double dt : tc.frames) l.frame(dt);
        EXPECT_EQ(l.fixedStepCount(), tc.steps);
        EXPECT_EQ(seen, tc.steps);
        if (tc.steps > 0) {
            EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "deltaTime inside a fixed step";
        }
    }
}

TEST_F(WorldTest, TimeIsPublishedEachFrame) {
    Time::setTimeScale(3);
    // Moves the clock alone: realtimeSinceStartup follows the clock, while the other times add up
    // the lengths given to frame, 0.1 + 0.2 = 0.3 unscaled and 0.9 at scale 3.
    clock.advance(7.5);
    loop.frame(0.1);
    loop.frame(0.2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.6f);
    EXPECT_NEAR(Time::unscaledTime(), 0.3, 1e-9);
    EXPECT_NEAR(Time::time(), 0.9, 1e-9);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 7.5);
    // A negative scale is stored as 0, so time can stop but not run backwards.
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(WorldTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject& parent = world.create("parent");
    GameObject& kid = world.create("kid", &parent);
    record(kid, "K");
    parent.setActive(false);
    EXPECT_TRUE(kid.activeSelf());
    EXPECT_FALSE(kid.activeInHierarchy());

    // 0.05 is worth two fixed steps and leaves 0.01 over. Each later frame of 0.02 then makes
    // 0.03, which runs one step and leaves 0.01 again.
    loop.frame(0.05);
    EXPECT_TRUE(trace.empty());

    parent.setActive(true);
    EXPECT_TRUE(kid.activeInHierarchy());
    EXPECT_EQ(trace, Trace{"awake:K"}) << "activation in a running world awakes at once";
    loop.frame(0.02);
    EXPECT_EQ(trace, (Trace{"awake:K", "start:K", "fixed:K", "update:K", "late:K"}));

    trace.clear();
    kid.setActive(false);
    loop.frame(0.02);
    EXPECT_TRUE(trace.empty());
    kid.setActive(true);
    loop.frame(0.02);
    EXPECT_EQ(trace, (Trace{"fixed:K", "update:K", "late:K"})) << "awake and start run only once";
}

TEST_F(WorldTest, DisabledComponentIsAwokenButNotStartedOrUpdated) {
    GameObject& obj = world.create("obj");
    Recorder& off = record(obj, "off");
    off.enabled = false;
    record(obj, "on");
    loop.frame(0.02);
    EXPECT_EQ(count("awake:off"), 1);
    EXPECT_EQ(count("start:off") + count("fixed:off") + count("update:off") + count("late:off"), 0);
    EXPECT_EQ(count("update:on"), 1);

    trace.clear();
    off.enabled = true;
    loop.frame(0.01);
    EXPECT_EQ(only("start"), Trace{"start:off"});
    // Updates follow the order in which the components were added, not the order in which they
    // started.
    EXPECT_EQ(only("update"), (Trace{"update:off", "update:on"}));
}

TEST_F(WorldTest, ChildrenByIndexNameAndPath) {
    GameObject& ship = world.create("ship");
    GameObject& f0 = world.create("floor0", &ship);
    GameObject& f1 = world.create("floor1", &ship);
    GameObject& builds = world.create("builds", &f1);
    GameObject& exit = world.create("exit", &f1);
    world.create("exit", &f1);  // a second one with the same name is never found first

    EXPECT_EQ(world.find("ship"), &ship);
    EXPECT_EQ(world.find("floor0"), nullptr) << "World::find looks at roots only";
    EXPECT_EQ(ship.childCount(), 2);
    EXPECT_EQ(ship.child(0), &f0);
    EXPECT_EQ(ship.child(1), &f1);
    EXPECT_EQ(ship.child(2), nullptr);
    EXPECT_EQ(ship.child(-1), nullptr);
    EXPECT_EQ(f1.siblingIndex(), 1);
    EXPECT_EQ(f1.find("exit"), &exit);
    EXPECT_EQ(ship.find("exit"), nullptr) << "find looks at direct children only";
    EXPECT_EQ(ship.findPath("floor1/builds"), &builds);
    EXPECT_EQ(ship.findPath("floor1/exit"), &exit);
    // Empty parts between slashes are passed over, so leading, doubled and trailing slashes change
    // nothing. An empty path has no parts at all and gives the object itself.
    EXPECT_EQ(ship.findPath("/floor1//builds/"), &builds);
    EXPECT_EQ(ship.findPath("floor1/nothing"), nullptr);
    EXPECT_EQ(ship.findPath("floor0/builds"), nullptr);
    EXPECT_EQ(ship.findPath(""), &ship);
}

// Moving a child among its siblings, up, down and past either end; the others keep their order.
TEST_F(WorldTest, SetSiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    // The target index counts in the list after the child was taken out: moving a from 0 to 2
    // leaves bcd and gives bcad. Indexes past an end are clamped, so 99 means last and -5 first.
    struct Case {
        int from, to;
        const char* order;
    } cases[] = {{0, 2, "bcad"}, {3, 1, "adbc"}, {1, 1, "abcd"}, {1, 99, "acdb"}, {2, -5, "cabd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        GameObject& root = world.create("root");
        for (const char* n : {"a", "b", "c", "d"}) world.create(n, &root);
        root.child(c.from)->setSiblingIndex(c.to);
        std::string order;
        for (int i = 0; i < root.childCount(); ++i) order += root.child(i)->name();
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(WorldTest, WorldPositionsAddUpAndSurviveReparenting) {
    GameObject& a = world.create("a");
    GameObject& b = world.create("b", &a);
    GameObject& c = world.create("c", &b);
    GameObject& other = world.create("other");
    a.setLocalPosition({1, 2, 3});
    b.setLocalPosition({10, 0, 0});
    c.setLocalPosition({0, 5, 0});
    other.setPosition({-4, 0, 0});
    EXPECT_EQ(c.position(), glm::vec3(11, 7, 3));

    c.setPosition({0, 0, 0});
    EXPECT_EQ(c.localPosition(), glm::vec3(-11, -2, -3));
    c.setPosition({11, 7, 3});

    // true keeps the world position and recomputes the local one: 11 - (-4) = 15 in x.
    ASSERT_TRUE(c.setParent(&other, true));
    EXPECT_EQ(c.parent(), &other);
    EXPECT_EQ(b.childCount(), 0);
    EXPECT_EQ(c.position(), glm::vec3(11, 7, 3));
    EXPECT_EQ(c.localPosition(), glm::vec3(15, 7, 3));

    // false keeps the local position, so the object moves in the world: (15, 7, 3) plus a's (1, 2,
    // 3) is (16, 9, 6).
    ASSERT_TRUE(c.setParent(&a, false));
    EXPECT_EQ(c.localPosition(), glm::vec3(15, 7, 3));
    EXPECT_EQ(c.position(), glm::vec3(16, 9, 6));
    EXPECT_EQ(a.child(1), &c) << "a moved object goes last";

    ASSERT_TRUE(b.setParent(nullptr, true));
    EXPECT_EQ(world.root(world.rootCount() - 1), &b);
    EXPECT_EQ(b.position(), glm::vec3(11, 2, 3));

    // Moving parent moves the children.
    a.setPosition({0, 0, 0});
    EXPECT_EQ(c.position(), glm::vec3(15, 7, 3));
}

TEST_F(WorldTest, SetParentRefusesCyclesAndDetachedRoots) {
    GameObject& a = world.create("a");
    GameObject& b = world.create("b", &a);
    EXPECT_FALSE(a.setParent(&b));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);

    // Neither the root of a detached tree nor a part of it can be moved into the world by
    // setParent; instantiate makes a copy there instead.
    auto templ = World::makeDetached("templ");
    EXPECT_FALSE(templ->setParent(&a));
    GameObject& part = templ->createChild("part");
    EXPECT_FALSE(part.setParent(&a)) << "a template's part cannot move into the scene";
    EXPECT_EQ(part.parent(), templ.get());
}

TEST_F(WorldTest, ReparentingUnderInactiveParentStopsHooks) {
    GameObject& hidden = world.create("hidden");
    hidden.setActive(false);
    GameObject& obj = world.create("obj");
    record(obj, "O");
    loop.frame(0.01);
    trace.clear();
    obj.setParent(&hidden);
    EXPECT_FALSE(obj.activeInHierarchy());
    loop.frame(0.02);
    EXPECT_TRUE(trace.empty());
}

TEST_F(WorldTest, InstantiateDeepCopiesAndPlacesAtTheWorldPosition) {
    auto templ = World::makeDetached("machine");
    Recorder& top = templ->addComponent<Recorder>(&trace, "T");
    top.value = 7;
    templ->addComponent<Marker>(3);
    GameObject& slot = templ->createChild("slot");
    slot.setLocalPosition({0, 1, 0});
    slot.addComponent<Recorder>(&trace, "slot").value = 9;
    GameObject& off = templ->createChild("off");
    off.setActive(false);
    off.addComponent<Marker>(4).enabled = false;
    // Chosen far off so that it shows whether the template's own position is used: not when
    // instantiate is given one, but kept when it is not.
    templ->setLocalPosition({100, 100, 100});

    GameObject& floor = world.create("floor");
    floor.setPosition({0, 10, 0});
    loop.frame(0.01);
    EXPECT_TRUE(trace.empty()) << "a detached template gets no hooks";

    // The position is a world position: under the floor at (0, 10, 0) it becomes the local (5, 0,
    // 0), and slot, 1 higher, ends at (5, 11, 0).
    GameObject& copy = world.instantiate(*templ, &floor, {5, 10, 0});
    EXPECT_EQ(trace, (Trace{"awake:T", "awake:slot"})) << "a running world awakes the copy at once";
    EXPECT_EQ(copy.parent(), &floor);
    EXPECT_EQ(copy.world(), &world);
    EXPECT_EQ(copy.position(), glm::vec3(5, 10, 0));
    EXPECT_EQ(copy.localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(copy.findPath("slot")->position(), glm::vec3(5, 11, 0));

    Recorder* r = copy.getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, &top);
    EXPECT_EQ(r->value, 7);
    EXPECT_EQ(&r->gameObject(), &copy);
    EXPECT_EQ(copy.getComponent<Marker>()->id, 3);
    EXPECT_EQ(copy.find("slot")->getComponent<Recorder>()->value, 9);
    GameObject* offCopy = copy.find("off");
    ASSERT_NE(offCopy, nullptr);
    EXPECT_FALSE(offCopy->activeSelf());
    EXPECT_FALSE(offCopy->getComponent<Marker>()->enabled);

    r->value = 1;
    EXPECT_EQ(top.value, 7) << "the copy is independent";
    EXPECT_FALSE(top.awoken());
    EXPECT_EQ(templ->childCount(), 2);

    loop.frame(0.02);
    EXPECT_EQ(count("update:T"), 1);
    EXPECT_EQ(count("update:slot"), 1);

    GameObject& atRoot = world.instantiate(*templ, nullptr);
    EXPECT_EQ(atRoot.position(), glm::vec3(100, 100, 100)) << "without a position the template's own is kept";
}

TEST_F(WorldTest, InstantiateBeforeStartWaitsForTheWorldToStart) {
    auto templ = World::makeDetached("t");
    templ->addComponent<Recorder>(&trace, "T");
    world.instantiate(*templ, nullptr, {1, 2, 3});
    EXPECT_TRUE(trace.empty());
    loop.frame(0.01);
    EXPECT_EQ(trace, (Trace{"awake:T", "start:T", "update:T", "late:T"}));
}

TEST_F(WorldTest, ComponentsInChildrenSkipInactiveUnlessAsked) {
    GameObject& root = world.create("root");
    GameObject& a = world.create("a", &root);
    GameObject& b = world.create("b", &root);
    GameObject& a1 = world.create("a1", &a);
    a1.addComponent<Marker>(1);
    b.addComponent<Marker>(2);
    root.addComponent<Marker>(0);
    a.setActive(false);

    EXPECT_EQ(root.getComponentInChildren<Marker>()->id, 0);
    // The object the search starts from counts too: a is inactive, so its child a1 is not found
    // unless inactive ones are asked for.
    EXPECT_EQ(a.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a.getComponentInChildren<Marker>(true)->id, 1);
    auto ids = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (auto* m : v) out.push_back(m->id);
        return out;
    };
    // Results come in tree order, not in the order the markers were added (1, 2, 0); 1 is left out
    // because its parent is inactive.
    EXPECT_EQ(ids(root.getComponentsInChildren<Marker>()), (std::vector<int>{0, 2}));
    EXPECT_EQ(ids(root.getComponentsInChildren<Marker>(true)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(root.getComponent<Recorder>(), nullptr);
}

TEST_F(WorldTest, DelayedDestroyRemovesAtTheEndOfTheFrameTheDelayRunsOut) {
    GameObject& obj = world.create("obj");
    GameObject& kid = world.create("kid", &obj);
    record(obj, "O");
    record(kid, "K");
    loop.frame(0.02);  // time 0.02
    // Due at 0.02 + 0.1 = 0.12; five frames of 0.02 after the first reach that time.
    world.destroy(obj, 0.1f);
    world.destroy(obj, 5.0f);  // asking again keeps the earlier time
    EXPECT_TRUE(obj.destroyRequested());

    int frames = 0;
    while (world.find("obj") && frames < 20) {
        trace.clear();
        loop.frame(0.02);
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "removed at the end of the frame reaching time 0.12";
    EXPECT_NEAR(Time::time(), 0.12, 1e-9);
    // The last frame still updated it, then the removal ran, parent before child.
    EXPECT_EQ(count("update:O"), 1);
    EXPECT_EQ(only("destroy"), (Trace{"destroy:O", "destroy:K"}));
    EXPECT_EQ(world.rootCount(), 0);

    trace.clear();
    loop.frame(0.02);
    EXPECT_TRUE(trace.empty());
}

TEST_F(WorldTest, DestroyTwiceOrOfAChildAlreadyGoingIsHarmless) {
    GameObject& obj = world.create("obj");
    GameObject& kid = world.create("kid", &obj);
    record(obj, "O");
    record(kid, "K");
    loop.frame(0.02);
    world.destroy(kid, 1.0f);  // still pending when its parent goes
    world.destroy(obj);
    world.destroy(obj);
    loop.frame(0.02);
    EXPECT_EQ(count("destroy:O"), 1);
    EXPECT_EQ(count("destroy:K"), 1);
    for (int i = 0; i < 60; ++i) loop.frame(0.02);  // the child's own time passes: nothing dangles
    EXPECT_EQ(count("destroy:K"), 1);

    World elsewhere;
    GameObject& stranger = elsewhere.create("stranger");
    Log::resetErrorCount();
    world.destroy(stranger);
    EXPECT_EQ(Log::errorCount(), 1);
    // A frame has to pass, since a destruction takes effect at its end: only then does the count
    // show that the stranger stayed.
    loop.frame(0.02);
    EXPECT_EQ(elsewhere.rootCount(), 1);
}

TEST_F(WorldTest, DestroyAndCreateDuringHooksIsSafe) {
    // After the first frame the pointers to 0, 1, 2 and 4 lead to removed objects, so the later
    // checks use the world and the trace.
    std::vector<GameObject*> objs;
    for (int i = 0; i < 6; ++i) {
        GameObject& o = world.create("o" + std::to_string(i));
        record(o, std::to_string(i));
        objs.push_back(&o);
    }
    // 0 destroys itself and a later sibling and spawns a batch; 1's onDestroy destroys another.
    objs[0]->getComponent<Recorder>()->onUpdate = [&](Recorder& r) {
        world.destroy(r.gameObject());
        world.destroy(*objs[4]);
        world.destroy(*objs[1]);
        for (int i = 0; i < 50; ++i) record(world.create("spawn"), "s");
    };
    objs[1]->getComponent<Recorder>()->onDestroyed = [&](Recorder&) {
        world.destroy(*objs[2]);
        record(world.create("fromDestroy"), "d");
    };
    loop.frame(0.02);
    EXPECT_EQ(only("update"), (Trace{"update:0", "update:1", "update:2", "update:3", "update:4", "update:5"}))
        << "destruction waits for the end of the frame";
    // Removal goes by the order of the requests, not by tree order: 0, 4, 1. The request for 2,
    // made by 1's onDestroy, is still served in the same frame.
    EXPECT_EQ(only("destroy"), (Trace{"destroy:0", "destroy:4", "destroy:1", "destroy:2"}));
    EXPECT_EQ(world.rootCount(), 2 + 50 + 1);
    EXPECT_EQ(world.root(0)->name(), "o3");
    EXPECT_EQ(world.root(1)->name(), "o5");

    trace.clear();
    loop.frame(0.02);
    EXPECT_EQ(count("update:s"), 50);
    EXPECT_EQ(count("start:s"), 50);
    EXPECT_EQ(count("update:d"), 1);
    EXPECT_EQ(count("update:0") + count("update:1") + count("update:2") + count("update:4"), 0);
}

TEST_F(WorldTest, AfterFrameHooksRunInOrderAndMayRemoveThemselves) {
    std::vector<int> calls;
    // Captured by reference, because the id is known only after addAfterFrame returns, while the
    // hook needs it later to remove itself.
    GameLoop::HookId second = 0;
    loop.addAfterFrame([&] { calls.push_back(1); });
    second = loop.addAfterFrame([&] {
        calls.push_back(2);
        loop.removeAfterFrame(second);
        loop.addAfterFrame([&] { calls.push_back(3); });
    });
    loop.frame(0.01);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    loop.frame(0.01);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 3}));
}

TEST_F(WorldTest, FrameEndHooksRunLastAfterTheDestructions) {
    GameObject& doomed = world.create("doomed");
    Recorder& r = record(doomed, "D");
    r.onUpdate = [&](Recorder&) { world.destroy(doomed); };
    loop.addAfterFrame([&] { trace.push_back("after"); });
    // The count is taken when the hook runs, so the text shows whether the destruction came before
    // it.
    const GameLoop::HookId end = loop.addFrameEnd([&] {
        trace.push_back("end roots=" + std::to_string(world.rootCount()));
    });
    loop.frame(0.02);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "end roots=0");  // the object destroyed this frame is already gone
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after"), 1);
    loop.removeAfterFrame(end);
    trace.clear();
    loop.frame(0.02);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "end roots=0"), 0);
}

}  // namespace
