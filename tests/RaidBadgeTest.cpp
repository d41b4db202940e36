// The floor-0 button's raid badge: shown and pulsing while raiders are aboard, gone when they are, and
// never in the way of a tap on the button.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/WorldAssembly.h"
#include "core/Boat.h"
#include "crew/RandomEventAI.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiCanvas.h"
#include "ui/RaidBadge.h"

namespace {
class RaidBadgeTest : public GameFixture {
  protected:
    void frame(double dt = 0.02) {
        clock.advance(dt);
        world.frame(dt);
    }
    WorldAssembly world;
};
}  // namespace

TEST_F(RaidBadgeTest, PulsesWhileRaidersAreAboardAndLeavesTheButtonTappable) {
    std::string error;
    ASSERT_TRUE(world.build(clock, error)) << error;
    frame();
    GameObject* obj = UiCanvas::instance->findPath("floorButton0/raidBadge");
    ASSERT_NE(obj, nullptr);
    RaidBadge& badge = *obj->getComponent<RaidBadge>();
    EXPECT_FALSE(badge.shown());
    RandomEventAI::instance->spawnEnemy(0);
    float lo = 1, hi = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        const float a = obj->getComponent<CanvasGroup>()->alpha;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_TRUE(badge.shown());
    EXPECT_GT(hi - lo, 0.5f);  // it pulses
    EXPECT_GT(lo, 0.0f);       // and never vanishes meanwhile
    // The badge sits over the button's corner but catches no tap itself.
    glm::vec2 p;
    ASSERT_TRUE(UiCanvas::instance->tapPoint(*obj, p));
    const GameObject* top = UiCanvas::instance->hit(p);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->name(), "raidBadge");
    EXPECT_NE(top->name(), "raidBadge_text");
    world.boat().EnemyList.clear();
    frame();
    EXPECT_FALSE(badge.shown());
}
