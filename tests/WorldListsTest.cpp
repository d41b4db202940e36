#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

// The world keeps its lists of components up to date without walking the tree for every change; these
// tests hold the order of the hooks to what a walk of the tree would give.
namespace {

using Order = std::vector<int>;

class Tick : public ComponentBase<Tick> {
  public:
    Tick(Order* order, int id) : order_(order), id(id) {}
    void update() override {
        order_->push_back(id);
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { order_->push_back(-id); }

    Order* order_;
    int id;
    std::function<void()> onUpdate;
};

// Ids of the started, enabled Tick components on active objects, in tree order.
void walk(const GameObject& o, Order& out) {
    if (!o.activeInHierarchy()) return;
    for (int i = 0; i < o.componentCount(); ++i)
        if (auto* t = dynamic_cast<Tick*>(o.componentAt(i)); t && t->enabled && t->started()) out.push_back(t->id);
    for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i), out);
}

class WorldListsTest : public ::testing::Test {
  protected:
    WorldListsTest() { Log::setQuiet(true); }

    Order order;
    World world;
    SimulatedClock clock;
    GameLoop loop{world, clock};
};

TEST_F(WorldListsTest, RandomChangesBetweenFramesKeepTreeOrder) {
    std::mt19937 rng(7);
    int nextId = 1;
    std::vector<GameObject*> objects;
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)];
    };
    // A template of three objects, one of them inactive, with two ticks on its root.
    auto templ = World::makeDetached("T");
    templ->addComponent<Tick>(&order, 0);
    templ->addComponent<Tick>(&order, 0);
    GameObject& tc = templ->createChild("TC");
    tc.addComponent<Tick>(&order, 0);
    tc.createChild("TD").setActive(false);
    auto renumber = [&](GameObject& root) {
        std::vector<GameObject*> stack{&root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (int i = 0; i < o->componentCount(); ++i)
                if (auto* t = dynamic_cast<Tick*>(o->componentAt(i))) t->id = nextId++;
            for (int i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
        }
    };
    // The probe stands first in the tree and notes, when the update phase begins, what a walk gives.
    Order expected;
    GameObject& probe = world.create("probe");
    probe.addComponent<Tick>(&order, 0).onUpdate = [&] {
        expected.clear();
        for (int i = 1; i < world.rootCount(); ++i) walk(*world.root(i), expected);
    };
    for (int i = 0; i < 3; ++i) renumber(world.create("R" + std::to_string(i)));

    loop.addAfterFrame([&] {
        for (int n = std::uniform_int_distribution<int>(1, 4)(rng); n > 0; --n) {
            GameObject* o = pick();
            if (!o || o->destroyRequested()) continue;
            switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
                case 0: case 1: case 2:
                    renumber(world.instantiate(*templ, o));
                    break;
                case 3:
                    renumber(world.instantiate(*templ));
                    break;
                case 4: case 5:
                    o->setActive(!o->activeSelf());
                    break;
                case 6:
                    world.destroy(*o);
                    break;
                case 7:
                    o->addComponent<Tick>(&order, nextId++);
                    break;
                case 8:
                    if (GameObject* p = pick(); p && !p->destroyRequested()) o->setParent(p);
                    break;
                default:
                    renumber(world.create("N", o));
            }
        }
    });
    loop.addFrameEnd([&] {
        // After the frame's removals: what is left in the tree.
        objects.clear();
        std::vector<GameObject*> stack;
        for (int i = 1; i < world.rootCount(); ++i) stack.push_back(world.root(i));
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            objects.push_back(o);
            for (int i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
        }
    });
    for (int frame = 0; frame < 1500; ++frame) {
        order.clear();
        loop.frame(0.02);
        Order updates;
        for (int id : order)
            if (id > 0) updates.push_back(id);  // not the probe (0) nor late steps
        ASSERT_EQ(updates, expected) << "frame " << frame;
    }
    EXPECT_GT(objects.size(), 50u) << "the tree grew while it changed";
}

TEST_F(WorldListsTest, SwitchedOnDuringAPhaseWaitsForTheNextOneAndOffAndOnAgainRuns) {
    GameObject& a = world.create("A");
    GameObject& b = world.create("B");
    GameObject& c = world.create("C");
    Tick& ta = a.addComponent<Tick>(&order, 1);
    b.addComponent<Tick>(&order, 2);
    c.addComponent<Tick>(&order, 3);
    loop.frame(0.02);
    b.setActive(false);
    loop.frame(0.02);
    order.clear();
    ta.onUpdate = [&] {
        b.setActive(true);  // off when the phase began: waits for the late phase
        c.setActive(false);
        c.setActive(true);  // on when the phase began and at its turn: runs
    };
    loop.frame(0.02);
    EXPECT_EQ(order, (Order{1, 3, -1, -2, -3}));
}

TEST_F(WorldListsTest, CopiesMadeInAHookJoinAtTheirPlace) {
    GameObject& a = world.create("A");
    GameObject& z = world.create("Z");
    Tick& ta = a.addComponent<Tick>(&order, 1);
    z.addComponent<Tick>(&order, 9);
    auto templ = World::makeDetached("T");
    templ->addComponent<Tick>(&order, 5);
    loop.frame(0.02);
    order.clear();
    ta.onUpdate = [&] {
        world.instantiate(*templ, &a);
        ta.onUpdate = nullptr;
    };
    loop.frame(0.02);
    EXPECT_EQ(order, (Order{1, 9, -1, -9})) << "made during the update phase, started in the next frame";
    order.clear();
    loop.frame(0.02);
    EXPECT_EQ(order, (Order{1, 5, 9, -1, -5, -9})) << "under A, so before Z";
}

}  // namespace
