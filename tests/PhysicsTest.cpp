/*
 * Checks the overlap and ray queries of Physics against small scenes whose answers can be worked
 * out by hand. The fixture owns a world, a simulated clock and a game loop; a test places
 * colliders through sphere() and box(), runs frame(), then compares the names or distances that
 * come back. The frame comes before the first query because new colliders are expected in the
 * registry once it has run. That registry sits behind static calls rather than inside a world, so
 * its count also covers a second world alive at the same time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/TweenManager.h"
#include "platform/World.h"

namespace {

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        Log::setQuiet(true);
        // The manager is one instance for the whole process, so whatever an earlier test left in
        // it would still be there.
        TweenManager::instance().clear();
    }

    Collider& sphere(const std::string& name, const glm::vec3& at, float radius, const std::string& layer) {
        GameObject& obj = world.create(name);
        obj.setPosition(at);
        Collider& c = obj.addComponent<Collider>();
        c.layer = layer;
        c.radius = radius;
        return c;
    }
    Collider& box(const std::string& name, const glm::vec3& at, const glm::vec3& half,
                  const std::string& layer) {
        // Reuses sphere() for the object, position and layer. The size then comes from
        // halfExtents, measured from centre to face, so {1, 2, 3} is a box of 2 by 4 by 6.
        Collider& c = sphere(name, at, 0, layer);
        c.shape = Collider::Shape::Box;
        c.halfExtents = half;
        return c;
    }
    std::vector<std::string> overlap(const glm::vec3& c, float r, const std::string& layer, int max = 10) {
        std::vector<Collider*> found{nullptr, nullptr};  // stale content is dropped
        const int n = Physics::overlapSphere(c, r, layer, found, max);
        // The returned count has to match the list, so with no hits the two null entries must be
        // gone too; the loop below would dereference them.
        EXPECT_EQ(n, static_cast<int>(found.size()));
        std::vector<std::string> names;
        for (Collider* f : found) names.push_back(f->gameObject().name());
        return names;
    }
    void frame() { loop.frame(0.02); }

    World world;
    SimulatedClock clock;
    // Declared last because it is built from world and clock: members are constructed in
    // declaration order and destroyed in reverse.
    GameLoop loop{world, clock};
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapListsOneLayerInRegistrationOrderUpToTheLimit) {
    sphere("far", {20, 0, 0}, 0.5f, "hero");
    sphere("b", {3, 0, 0}, 0.5f, "hero");
    sphere("boat", {0, 0, 0}, 0.5f, "boat");
    sphere("a", {-2, 0, 0}, 0.5f, "hero");
    sphere("touching", {0, 0, 5.5f}, 0.5f, "hero");  // exactly touches a sphere of radius 5
    frame();
    EXPECT_EQ(Physics::colliderCount(), 5);
    // Creation order, not nearness: b at distance 3 comes before a at distance 2. The far sphere
    // ends at 19.5, well outside. The extra parentheses keep the macro from splitting its
    // arguments at the commas inside the braces.
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero"), (Names{"b", "a", "touching"}));
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero", 2), (Names{"b", "a"}));
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero", 0), Names{});
    EXPECT_EQ(overlap({0, 0, 0}, 5, "boat"), Names{"boat"});
    EXPECT_EQ(overlap({0, 0, 0}, 5, "build"), Names{});
}

TEST_F(PhysicsTest, InactiveAndDisabledCollidersAreSkippedAndComeBack) {
    Collider& a = sphere("a", {1, 0, 0}, 0.5f, "hero");
    sphere("b", {2, 0, 0}, 0.5f, "hero");
    GameObject& parent = world.create("group");
    GameObject& child = parent.createChild("c");
    child.addComponent<Collider>().layer = "hero";
    frame();
    parent.setActive(false);
    a.enabled = false;
    // No frame runs between the switches and the query, so the flags must take effect at once. The
    // child c drops out through its inactive parent alone.
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero"), Names{"b"});
    parent.setActive(true);
    a.enabled = true;
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero"), (Names{"a", "b", "c"}));
}

TEST_F(PhysicsTest, DestroyedAndDeletedCollidersLeaveTheRegistry) {
    Collider& a = sphere("a", {1, 0, 0}, 0.5f, "hero");
    sphere("b", {2, 0, 0}, 0.5f, "hero");
    frame();
    // With steps of 0.02 the delay of 0.05 is still running after one frame and is over after
    // three, at 0.06.
    world.destroy(a.gameObject(), 0.05f);
    frame();
    // Until its delay runs out the object is still there.
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero"), (Names{"a", "b"}));
    frame();
    frame();
    EXPECT_EQ(overlap({0, 0, 0}, 5, "hero"), Names{"b"});
    EXPECT_EQ(Physics::colliderCount(), 1);
    {
        World other;
        SimulatedClock c;
        GameLoop l(other, c);
        other.create("x").addComponent<Collider>();
        l.frame(0.02);
        // One collider is left from the fixture's world and one comes from the other world, which
        // shows that both share the registry.
        EXPECT_EQ(Physics::colliderCount(), 2);
    }  // deleted with its world, without hooks
    EXPECT_EQ(Physics::colliderCount(), 1);
}

TEST_F(PhysicsTest, CopiesOfATemplateRegisterOnTheirOwn) {
    auto templ = World::makeDetached("enemy");
    Collider& t = templ->addComponent<Collider>();
    t.layer = "hero";
    t.shape = Collider::Shape::Box;
    t.halfExtents = {1, 1, 1};
    EXPECT_EQ(Physics::colliderCount(), 0);
    world.instantiate(*templ, nullptr, {0, 0, 0});
    world.instantiate(*templ, nullptr, {10, 0, 0});
    frame();
    EXPECT_EQ(Physics::colliderCount(), 2);
    // The copy at x = 10 ends at 11, which is 0.5 from the query centre and within 0.6. A hit
    // therefore needs the layer, shape and half extents to have been copied from the template.
    EXPECT_EQ(overlap({11.5f, 0, 0}, 0.6f, "hero"), Names{"enemy"});
}

TEST_F(PhysicsTest, SphereAgainstBoxUsesTheClosestPoint) {
    box("box", {0, 0, 0}, {1, 2, 3}, "build");
    Collider& offset = box("offset", {10, 0, 0}, {1, 1, 1}, "boat");
    offset.center = {0, 5, 0};
    frame();
    struct Case {
        glm::vec3 c;
        float r;
        bool hit;
    };
    // The distance runs from the sphere's centre to the nearest point of the box. For {2, 3, 4}
    // that point is the corner {1, 2, 3}, one unit away on each axis, so the radius has to exceed
    // 1.73.
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, true},                                  // centre inside
        {{2, 0, 0}, 1.0f, true},                                  // touching a face
        {{2.1f, 0, 0}, 1.0f, false},                              // just off a face
        {{2, 3, 4}, 1.8f, true},                                  // corner at distance sqrt(3) = 1.73
        {{2, 3, 4}, 1.7f, false},    {{0, 0, 3.5f}, 0.6f, true},  // the long axis
    };
    for (const Case& c : cases)
        EXPECT_EQ(overlap(c.c, c.r, "build").size(), c.hit ? 1u : 0u)
            << c.c.x << "," << c.c.y << "," << c.c.z;
    // The centre offset is added to the object's position: the box lies around {10, 5, 0} and
    // spans y from 4 to 6, so a query at the object's own position misses it.
    EXPECT_EQ(overlap({10, 5, 0}, 0.1f, "boat"), Names{"offset"});
    EXPECT_EQ(overlap({10, 0, 0}, 0.1f, "boat"), Names{});
}

TEST_F(PhysicsTest, RaycastAllSortsByDistanceAndStopsAtTheLimit) {
    sphere("s10", {10, 0, 0}, 1, "build");
    box("b4", {4, 0, 0}, {0.5f, 0.5f, 0.5f}, "boat");
    sphere("s7", {7, 0.5f, 0}, 1, "build");
    sphere("behind", {-5, 0, 0}, 1, "build");
    sphere("aside", {5, 3, 0}, 1, "build");
    frame();
    // The direction has length 2, yet distances are expected in world units, so it must be
    // normalised first. The colliders were created in a different order from their distances,
    // which makes the sorting visible.
    const auto hits = Physics::raycastAll({0, 0, 0}, {2, 0, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "b4");
    EXPECT_FLOAT_EQ(hits[0].distance, 3.5f);
    EXPECT_FLOAT_EQ(hits[0].point.x, 3.5f);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "s7");
    // The sphere's centre is 0.5 off the ray, so the ray enters sqrt(1 - 0.25) = 0.866 before x =
    // 7, at about 6.134.
    EXPECT_NEAR(hits[1].distance, 7 - std::sqrt(0.75f), 1e-5f);
    EXPECT_EQ(hits[2].collider->gameObject().name(), "s10");
    EXPECT_FLOAT_EQ(hits[2].distance, 9);

    // The sphere s10 is entered at 9, just past this limit, although its centre is not what
    // counts.
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 8.9f).size(), 2u);
    const auto onBuild = Physics::raycastAll({0, 0, 0}, {1, 0, 0}, 100, {"build", "hero"});
    ASSERT_EQ(onBuild.size(), 2u);
    EXPECT_EQ(onBuild[0].collider->gameObject().name(), "s7");
    EXPECT_TRUE(Physics::raycastAll({0, 0, 0}, {0, 0, 0}, 100).empty());
    // A ray starting inside a collider does not hit it.
    const auto fromInside = Physics::raycastAll({10, 0, 0}, {1, 0, 0}, 100);
    EXPECT_TRUE(fromInside.empty());
    const auto fromInsideBox = Physics::raycastAll({4, 0, 0}, {1, 0, 0}, 100);
    // The box around the origin of the ray is left out, but the spheres s7 and s10 ahead of it
    // still count.
    ASSERT_EQ(fromInsideBox.size(), 2u);
    EXPECT_EQ(fromInsideBox[0].collider->gameObject().name(), "s7");
}

}  // namespace
