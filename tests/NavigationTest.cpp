#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/World.h"

namespace {

constexpr float kFloorGap = 8.0f;
constexpr float kStep = 0.02f;
// Where the walkable area of a floor ends: 10 less the agent radius, on the voxel grid.
constexpr float kEdge = 9.5f;

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Advances the mesh once per fixed step, as the game world does.
class MeshStepper : public ComponentBase<MeshStepper> {
  public:
    explicit MeshStepper(NavMesh* mesh) : mesh(mesh) {}
    void fixedUpdate() override {
        // A mesh that was destroyed in the test is no longer the current one and is left alone.
        if (mesh && mesh == NavMesh::current()) mesh->update(Time::fixedDeltaTime());
    }
    NavMesh* mesh;
};

// Two stacked floors, 20 x 20 units, 8 units apart. The mesh lies up to one cell height above them.
std::vector<std::pair<glm::vec3, glm::vec3>> twoFloors() {
    return {{{-10, 0, -10}, {10, 0, 10}}, {{-10, kFloorGap, -10}, {10, kFloorGap, 10}}};
}

class NavWorld {
  public:
    explicit NavWorld(NavMesh* mesh) { world.create("navigation").addComponent<MeshStepper>(mesh); }

    NavMeshAgent& spawn(const glm::vec3& at, const std::string& name = "hero") {
        GameObject& obj = world.create(name);
        obj.setPosition(at);
        return obj.addComponent<NavMeshAgent>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.frame(kStep);
    }
    // Runs until `done` holds or `seconds` have passed; the game time it took.
    template <class F>
    float runUntil(float seconds, F done) {
        const int n = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < n; ++i) {
            loop.frame(kStep);
            if (done()) return (i + 1) * kStep;
        }
        return -1;
    }

    World world;
    SimulatedClock clock;
    GameLoop loop{world, clock};
};

class NavigationTest : public ::testing::Test {
  protected:
    NavigationTest() {
        Log::setQuiet(true);
        TweenManager::instance().clear();
        std::string error;
        EXPECT_TRUE(mesh->buildFromRects(twoFloors(), NavMeshSettings{}, error)) << error;
    }

    std::unique_ptr<NavMesh> mesh = std::make_unique<NavMesh>();
};

TEST_F(NavigationTest, SamplingFindsThePointOnTheNearestFloorOnly) {
    ASSERT_TRUE(mesh->built());
    EXPECT_EQ(NavMesh::current(), mesh.get());
    struct Case {
        glm::vec3 p;
        float maxDistance;
        bool found;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{1, 0.5f, 2}, 2, true, {1, 0, 2}},                      // just above floor 0
        {{1, kFloorGap - 0.5f, 2}, 2, true, {1, kFloorGap, 2}},  // just below floor 1
        {{1, kFloorGap / 2, 2}, 2, false, {}},                   // between the floors, out of reach of both
        {{11, 0, 0}, 2, true, {kEdge, 0, 0}},                    // off the edge: onto the eroded border
        {{13, 0, 0}, 2, false, {}},                              // farther than maxDistance
    };
    for (const Case& c : cases) {
        glm::vec3 out(-99);
        EXPECT_EQ(mesh->samplePosition(c.p, c.maxDistance, out), c.found) << c.p.x << "," << c.p.y;
        if (c.found) {
            EXPECT_NEAR(out.x, c.expected.x, 0.25f);
            EXPECT_NEAR(out.y, c.expected.y, 0.15f);
            EXPECT_NEAR(out.z, c.expected.z, 0.25f);
        }
    }
}

TEST_F(NavigationTest, BuildRejectsBadInput) {
    NavMesh other;
    std::string error;
    EXPECT_FALSE(other.build({}, {}, NavMeshSettings{}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(other.build({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 5}, NavMeshSettings{}, error));
    // Wound the wrong way the surface faces down and nothing is walkable.
    const std::vector<glm::vec3> v = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    EXPECT_FALSE(other.build(v, {0, 2, 1, 0, 3, 2}, NavMeshSettings{}, error));
    const std::function<void(NavMeshSettings&)> spoil[] = {
        [](NavMeshSettings& s) { s.cellSize = 0; },
        [](NavMeshSettings& s) { s.maxEdgeLength = -1; },
        [](NavMeshSettings& s) { s.pathOptimizationInterval = 0; },
        [](NavMeshSettings& s) { s.crowdStepInterval = 0; },
        [](NavMeshSettings& s) { s.neighbourCellSize = 0; },
    };
    for (std::size_t i = 0; i < std::size(spoil); ++i) {
        NavMeshSettings bad;
        spoil[i](bad);
        error.clear();
        EXPECT_FALSE(other.buildFromRects(twoFloors(), bad, error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
    EXPECT_FALSE(other.built());
    // A failed build leaves the running mesh in place.
    EXPECT_EQ(NavMesh::current(), mesh.get());
    EXPECT_TRUE(other.build(v, {0, 1, 2, 0, 2, 3}, NavMeshSettings{}, error)) << error;
}

TEST_F(NavigationTest, ARectangularDeckIsOnePolygon) {
    // Every polygon more on a path is more edges to cross at every step of every walker.
    EXPECT_EQ(mesh->polygonCount(), 2);
    NavMesh split;
    NavMeshSettings s;
    s.maxEdgeLength = 4;
    std::string error;
    ASSERT_TRUE(split.buildFromRects(twoFloors(), s, error)) << error;
    EXPECT_GT(split.polygonCount(), 2) << "a longest edge shorter than the deck splits it";
}

TEST_F(NavigationTest, AgentWalksToItsDestinationAtItsSpeed) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({-8, 0, 0});
    w.frames(1);
    ASSERT_TRUE(a.onMesh());
    a.setDestination({8, 0, 0});
    const float t = w.runUntil(8, [&] { return a.remainingDistance() < 0.1f; });
    // 16 units at 3.5 u/s take 4.6 s, plus speeding up and slowing down on arrival.
    EXPECT_GT(t, 16 / 3.5f);
    EXPECT_LT(t, 16 / 3.5f + 1.5f);
    EXPECT_NEAR(a.gameObject().position().x, 8, 0.1f);
    EXPECT_NEAR(a.gameObject().position().y, 0, 0.15f);
    // Arrived: it stays put.
    w.frames(25);
    EXPECT_LT(flatDistance(a.nextPosition(), {8, 0, 0}), 0.1f);
}

// The crowd steps every second fixed step; a walker's object still moves every step, by about its speed's
// worth and never backwards, and once stopped (on a step between crowd steps too) it stands where its
// agent stands. Stepping every fixed step walks the same way, a little differently in the last digits.
TEST_F(NavigationTest, AWalkerMovesEveryFixedStepThoughItsCrowdStepsEverySecond) {
    for (const int interval : {1, 2}) {
        for (const int stopAfter : {61, 62}) {
            NavMesh m;
            NavMeshSettings settings;
            settings.crowdStepInterval = interval;
            std::string error;
            ASSERT_TRUE(m.buildFromRects(twoFloors(), settings, error)) << error;
            NavWorld w(&m);
            NavMeshAgent& a = w.spawn({-8, 0, 0});
            w.frames(1);
            a.setDestination({8, 0, 0});
            std::vector<float> xs;
            for (int i = 0; i < stopAfter; ++i) {
                w.frames(1);
                xs.push_back(a.gameObject().position().x);
            }
            const std::string where = "interval " + std::to_string(interval) + ", stop after " +
                                      std::to_string(stopAfter);
            // Past the first half second it walks at its top speed: every step 0.07 wu on.
            for (std::size_t i = 25; i < xs.size(); ++i) {
                EXPECT_GT(xs[i] - xs[i - 1], 0.06f) << where << ", step " << i;
                EXPECT_LT(xs[i] - xs[i - 1], 0.08f) << where << ", step " << i;
            }
            EXPECT_NEAR(xs.back(), -8 + 3.5f * stopAfter * kStep - 0.5f, 0.4f) << where;
            a.stop();
            EXPECT_EQ(a.gameObject().position(), a.nextPosition()) << where;
            w.frames(3);
            EXPECT_EQ(a.gameObject().position(), a.nextPosition()) << where;
        }
    }
}

// A walker sent after a moving point every step (a chase) plans its path again only when the point has
// drifted a unit from where its path leads, and still ends at the point's last place; a one-off change of
// destination a little way from the old one is walked to as well.
TEST_F(NavigationTest, AChaseReplansOnlyWhenItsTargetHasDriftedAndEndsAtItsLastPlace) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({-8, 0, -4});
    w.frames(1);
    glm::vec3 target{6, 0, -4};
    const long long before = mesh->pathRequests();
    for (int i = 0; i < 150; ++i) {  // 3 s, the target moving 0.05 wu a step, 7.5 wu in all
        target.z += 0.05f;
        a.setDestination(target);
        w.frames(1);
    }
    const long long chase = mesh->pathRequests() - before;
    EXPECT_GE(chase, 4);
    EXPECT_LE(chase, 12) << "planned about once a unit of drift, not every step";
    const float t = w.runUntil(8, [&] {
        a.setDestination(target);
        return a.remainingDistance() < 0.1f;
    });
    EXPECT_GT(t, 0) << "reaches where the target stopped";
    EXPECT_LT(flatDistance(a.nextPosition(), target), 0.15f);

    a.setDestination({-8, 0, 4});
    w.runUntil(2, [] { return false; });  // well on its way
    a.setDestination({-8, 0, 4.6f});      // once, 0.6 wu from where its path leads
    EXPECT_GT(w.runUntil(8, [&] { return a.remainingDistance() < 0.1f; }), 0);
    EXPECT_LT(flatDistance(a.nextPosition(), {-8, 0, 4.6f}), 0.15f);
}

TEST_F(NavigationTest, CrossingAgentsKeepApartAndBothArrive) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({-6, 0, 0});
    NavMeshAgent& b = w.spawn({6, 0, 0.05f});
    w.frames(1);
    a.setDestination({6, 0, 0});
    b.setDestination({-6, 0, 0});
    float closest = 100;
    w.runUntil(10, [&] {
        closest = std::min(closest, glm::distance(a.nextPosition(), b.nextPosition()));
        return a.remainingDistance() < 0.5f && b.remainingDistance() < 0.5f;
    });
    // Radius 0.4 each: they brush past at most, never through each other.
    EXPECT_GT(closest, 0.75f);
    EXPECT_LT(a.remainingDistance(), 0.5f);
    EXPECT_LT(b.remainingDistance(), 0.5f);
}

TEST_F(NavigationTest, WalkersMeetingAtRightAnglesGiveWayAndFollowersKeepTheirPace) {
    NavWorld w(mesh.get());
    // Two walkers whose paths cross at the centre, both reaching it at the same moment.
    NavMeshAgent& a = w.spawn({-6, 0, 0});
    NavMeshAgent& b = w.spawn({0, 0, -6});
    // And a walker two units behind another on the same line, both going the same way.
    NavMeshAgent& lead = w.spawn({-7, 0, 6});
    NavMeshAgent& follow = w.spawn({-9, 0, 6});
    w.frames(1);
    a.setDestination({6, 0, 0});
    b.setDestination({0, 0, 6});
    lead.setDestination({7, 0, 6});
    follow.setDestination({5, 0, 6});
    float closest = 100, gapLow = 100, gapHigh = 0;
    const float t = w.runUntil(10, [&] {
        closest = std::min(closest, glm::distance(a.nextPosition(), b.nextPosition()));
        const float gap = flatDistance(lead.nextPosition(), follow.nextPosition());
        gapLow = std::min(gapLow, gap);
        gapHigh = std::max(gapHigh, gap);
        return a.remainingDistance() < 0.5f && b.remainingDistance() < 0.5f &&
               follow.remainingDistance() < 0.5f;
    });
    ASSERT_GT(t, 0) << "everyone arrives";
    EXPECT_GT(closest, 0.75f) << "the crossing pair brush past at most";
    // The follower neither closes up on the walker ahead nor falls back: nothing to steer around.
    EXPECT_GT(gapLow, 1.8f);
    EXPECT_LT(gapHigh, 2.2f);
}

TEST_F(NavigationTest, WarpMovesToAnotherFloorAndWalkingContinuesThere) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    a.setDestination({5, 0, 0});
    w.frames(10);
    ASSERT_TRUE(a.warp({-3, kFloorGap, 2}));
    EXPECT_NEAR(a.gameObject().position().y, kFloorGap, 0.15f);
    EXPECT_NEAR(a.gameObject().position().x, -3, 0.05f);
    // The walk on the old floor is over.
    EXPECT_EQ(a.destination(), a.nextPosition());
    w.frames(10);
    EXPECT_NEAR(a.gameObject().position().x, -3, 0.05f);
    a.setDestination({3, kFloorGap, 2});
    w.runUntil(4, [&] { return a.remainingDistance() < 0.1f; });
    EXPECT_NEAR(a.gameObject().position().x, 3, 0.1f);
    EXPECT_NEAR(a.gameObject().position().y, kFloorGap, 0.15f);
    // Nowhere near the mesh: refused, nothing moves.
    const glm::vec3 before = a.gameObject().position();
    EXPECT_FALSE(a.warp({200, 0, 200}));
    EXPECT_EQ(a.gameObject().position(), before);
    EXPECT_TRUE(a.onMesh());
}

TEST_F(NavigationTest, DestinationSnapsToTheMeshAndNeverToAnotherFloor) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    a.setDestination({30, 0.3f, 0});  // far off the floor's edge
    EXPECT_NEAR(a.destination().x, kEdge, 0.25f);
    EXPECT_NEAR(a.destination().y, 0, 0.15f);
    EXPECT_GT(w.runUntil(5, [&] { return a.remainingDistance() < 0.1f; }), 0);
    // A point on the floor above is not reachable by walking: the agent stays on its own floor.
    a.setDestination({-5, kFloorGap, 0});
    w.frames(150);
    EXPECT_NEAR(a.gameObject().position().y, 0, 0.15f);
}

TEST_F(NavigationTest, ThePointAskedForAgainIsSnappedAgainAfterARebuildOrAFailedSnap) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    a.setDestination({30, 0.3f, 0});
    w.frames(5);
    a.setDestination({30, 0.3f, 0});  // asked again while walking there: the same walk
    EXPECT_NEAR(a.destination().x, kEdge, 0.25f);
    // The deck grows toward the point: the same point asked for again lies further out now.
    std::string error;
    ASSERT_TRUE(mesh->buildFromRects({{{-10, 0, -10}, {20, 0, 10}}}, NavMeshSettings{}, error)) << error;
    a.setDestination({30, 0.3f, 0});
    EXPECT_NEAR(a.destination().x, kEdge + 10, 0.25f);
    // Asked for a point nowhere near the mesh, then for the last one again: it walks there again.
    a.setDestination({500, 0.3f, 0});
    a.setDestination({30, 0.3f, 0});
    EXPECT_NEAR(a.destination().x, kEdge + 10, 0.25f);
    EXPECT_GT(w.runUntil(10, [&] { return a.remainingDistance() < 0.1f; }), 0);
    EXPECT_NEAR(a.gameObject().position().x, kEdge + 10, 0.3f);
}

TEST_F(NavigationTest, StopEndsTheWalkWhereTheAgentStands) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({-8, 0, 0});
    w.frames(1);
    a.setDestination({8, 0, 0});
    w.frames(50);
    a.stop();
    EXPECT_EQ(a.destination(), a.nextPosition());
    EXPECT_EQ(glm::length(a.velocity()), 0);
    const float x = a.nextPosition().x;
    w.frames(50);
    EXPECT_NEAR(a.nextPosition().x, x, 0.05f);
}

TEST_F(NavigationTest, UpdatePositionOffLeavesTheObjectToOthers) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    a.updatePosition = false;
    a.setDestination({5, 0, 0});
    a.gameObject().setPosition({0, 50, 0});
    w.frames(50);
    EXPECT_EQ(a.gameObject().position(), glm::vec3(0, 50, 0));
    EXPECT_GT(a.nextPosition().x, 1);
}

TEST_F(NavigationTest, TemplateCopiesAreIndependentAgentsAndLeaveWhenDestroyed) {
    NavWorld w(mesh.get());
    auto templ = World::makeDetached("crew");
    templ->addComponent<NavMeshAgent>().speed = 2;
    GameObject& one = w.world.instantiate(*templ, nullptr, {-5, 0, -5});
    GameObject& two = w.world.instantiate(*templ, nullptr, {-5, 0, 5});
    w.frames(1);
    EXPECT_EQ(mesh->agentCount(), 2);
    auto* a1 = one.getComponent<NavMeshAgent>();
    auto* a2 = two.getComponent<NavMeshAgent>();
    EXPECT_EQ(a2->speed, 2);
    a1->setDestination({5, 0, -5});
    w.frames(50);
    EXPECT_GT(one.position().x, -4);
    EXPECT_NEAR(two.position().x, -5, 0.05f);
    w.world.destroy(one);
    w.frames(1);
    EXPECT_EQ(mesh->agentCount(), 1);
    a2->setDestination({5, 0, 5});
    w.frames(50);
    EXPECT_GT(two.position().x, -4);
}

TEST_F(NavigationTest, SameInputsGiveTheSamePaths) {
    auto simulate = [&] {
        NavWorld w(mesh.get());
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) agents.push_back(&w.spawn({-8.0f + i, 0, -8.0f + 3 * i}));
        w.frames(1);
        for (int i = 0; i < 6; ++i) agents[i]->setDestination({8.0f - 2 * i, 0, 8.0f - 3 * i});
        w.frames(200);
        std::vector<glm::vec3> out;
        for (auto* a : agents) out.push_back(a->nextPosition());
        return out;
    };
    EXPECT_EQ(simulate(), simulate());
}

TEST_F(NavigationTest, RebuildCarriesAgentsAndTheirWalks) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({-8, 0, 0});
    w.frames(1);
    a.setDestination({8, 0, 0});
    w.frames(25);
    auto floors = twoFloors();
    floors.push_back({{-10, 2 * kFloorGap, -10}, {10, 2 * kFloorGap, 10}});
    std::string error;
    ASSERT_TRUE(mesh->buildFromRects(floors, NavMeshSettings{}, error)) << error;
    EXPECT_EQ(mesh->agentCount(), 1);
    w.runUntil(8, [&] { return a.remainingDistance() < 0.1f; });
    EXPECT_NEAR(a.gameObject().position().x, 8, 0.1f);
    EXPECT_TRUE(a.warp({0, 2 * kFloorGap, 0}));
}

TEST_F(NavigationTest, MeshGoingFirstLeavesAgentsUsable) {
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    mesh.reset();
    EXPECT_EQ(NavMesh::current(), nullptr);
    EXPECT_FALSE(a.onMesh());
    a.setDestination({1, 0, 0});
    w.frames(50);
    EXPECT_NEAR(a.gameObject().position().x, 1, 1e-4f);
}

TEST_F(NavigationTest, EachFloorHasItsOwnCrowdOfWalkersOnly) {
    NavWorld w(mesh.get());
    ASSERT_EQ(mesh->surfaceCount(), 2);
    const int lower = mesh->surfaceAt({0, 0, 0}), upper = mesh->surfaceAt({0, kFloorGap, 0});
    ASSERT_GE(lower, 0);
    ASSERT_GE(upper, 0);
    EXPECT_NE(lower, upper);
    // Standing right above each other on two floors: neither is the other's neighbour.
    NavMeshAgent& a = w.spawn({-6, 0, 0});
    NavMeshAgent& b = w.spawn({-6, kFloorGap, 0});
    w.frames(1);
    EXPECT_EQ(mesh->agentCount(), 2);
    EXPECT_EQ(mesh->agentsOnSurface(lower) + mesh->agentsOnSurface(upper), 0);  // at rest: parked
    a.setDestination({6, 0, 0});
    b.setDestination({6, kFloorGap, 0});
    w.frames(5);
    EXPECT_EQ(mesh->agentsOnSurface(lower), 1);
    EXPECT_EQ(mesh->agentsOnSurface(upper), 1);
    // Walking the same line one floor apart, they do not push each other aside.
    w.runUntil(8, [&] { return a.remainingDistance() < 0.1f && b.remainingDistance() < 0.1f; });
    EXPECT_NEAR(a.gameObject().position().z, 0, 0.05f);
    EXPECT_NEAR(b.gameObject().position().z, 0, 0.05f);
    // Stopped, it leaves the crowd and stands exactly where it stopped.
    a.stop();
    b.stop();
    const glm::vec3 at = a.gameObject().position();
    EXPECT_EQ(mesh->agentsOnSurface(lower), 0);
    EXPECT_EQ(mesh->agentsOnSurface(upper), 0);
    w.frames(25);
    EXPECT_EQ(a.gameObject().position(), at);
    // Warped up, it walks in the upper floor's crowd.
    ASSERT_TRUE(a.warp({0, kFloorGap, 5}));
    a.setDestination({0, kFloorGap, -5});
    w.frames(2);
    EXPECT_EQ(mesh->agentsOnSurface(lower), 0);
    EXPECT_EQ(mesh->agentsOnSurface(upper), 1);
}

TEST(NavigationCrowd, AFullCrowdGrowsAndEveryWalkerArrives) {
    Log::setQuiet(true);
    Log::resetErrorCount();
    NavMesh mesh;
    NavMeshSettings settings;
    settings.agentsPerCrowd = 4;
    std::string error;
    ASSERT_TRUE(mesh.buildFromRects(twoFloors(), settings, error)) << error;
    NavWorld w(&mesh);
    std::vector<NavMeshAgent*> agents;
    // Two rows of 15, a little more than a diameter apart, each walking across the floor.
    const auto x = [](int i) { return -8.0f + 1.1f * static_cast<float>(i % 15); };
    const auto z = [](int i) { return 1.5f * static_cast<float>(i / 15); };
    for (int i = 0; i < 30; ++i) agents.push_back(&w.spawn({x(i), 0, -8 + z(i)}));
    w.frames(1);
    for (int i = 0; i < 30; ++i) agents[i]->setDestination({x(i), 0, 6.5f + z(i)});
    w.frames(2);
    const int floor = mesh.surfaceAt({0, 0, 0});
    EXPECT_EQ(mesh.agentsOnSurface(floor), 30);
    EXPECT_GE(mesh.crowdRoom(floor), 30);
    w.runUntil(15, [&] {
        return std::all_of(agents.begin(), agents.end(), [](auto* a) { return a->remainingDistance() < 0.6f; });
    });
    // Side by side, a little more than a diameter apart, they keep a little apart at the end too.
    for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 0.6f);
    EXPECT_EQ(Log::errorCount(), 0);
}

TEST_F(NavigationTest, AnAgentFarFromTheMeshSaysSoOnceAndJoinsWhenMovedNear) {
    Log::resetErrorCount();
    NavWorld w(mesh.get());
    NavMeshAgent& a = w.spawn({300, -50, 300});
    w.frames(200);  // four seconds of retries
    EXPECT_FALSE(a.onMesh());
    EXPECT_EQ(Log::errorCount(), 1);
    a.gameObject().setPosition({1, 0, 1});
    w.frames(1);
    EXPECT_TRUE(a.onMesh());
    EXPECT_EQ(Log::errorCount(), 1);
}

TEST(NavigationWithoutMesh, AgentsWalkStraightAtTheirSpeed) {
    Log::setQuiet(true);
    ASSERT_EQ(NavMesh::current(), nullptr);
    NavWorld w(nullptr);
    NavMeshAgent& a = w.spawn({0, 0, 0});
    w.frames(1);
    EXPECT_FALSE(a.onMesh());
    a.setDestination({7, 0, 0});
    w.frames(50);  // one second
    EXPECT_NEAR(a.gameObject().position().x, 3.5f, 1e-3f);
    EXPECT_NEAR(a.remainingDistance(), 3.5f, 1e-3f);
    w.frames(60);
    EXPECT_EQ(a.gameObject().position(), glm::vec3(7, 0, 0));
    EXPECT_TRUE(a.warp({0, 8, 0}));
    EXPECT_EQ(a.gameObject().position(), glm::vec3(0, 8, 0));
    EXPECT_EQ(a.destination(), a.nextPosition());
}

}  // namespace
