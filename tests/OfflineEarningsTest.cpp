// The offline offer's arithmetic: the progress factor, the tiers and their caps, iron only with a furnace,
// the item count, the doubling of amounts but not of the drawn list, and the time away.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/SaveDataPo.h"
#include "rewards/OfflineEarnings.h"

namespace {
class OfflineEarningsTest : public GameFixture {
  protected:
    std::vector<BagItem> pool{{ItemType::m1_书籍, ItemQuality::base_, ""}};
};
}  // namespace

TEST_F(OfflineEarningsTest, OffersByFactorTimeAndFurnace) {
    struct Case {
        float c;
        int32_t s;
        bool furnace;
        int32_t gold, diamonds, iron, count;
        std::size_t items;
    } cases[] = {
        {2.2f, 3600, false, 5280, 52, 0, 0, 0},
        {2.2f, 86400, false, 100000, 1000, 0, 38, 19},
        {2.2f, 86400, true, 100000, 1000, 3168, 38, 19},  // iron 1584 from the uncapped gold, doubled
        {40.0f, 8 * 3600, true, 100000, 1000, 4000, 40, 20},
        {150.0f, 86400, true, 200000, 2000, 10000, 60, 30},
        {450.0f, 86400 * 30, true, 800000, 6000, 40000, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c << " x " << c.s);
        const auto o = OfflineEarnings::compute(c.c, c.s, c.furnace, pool);
        EXPECT_EQ(o.money, c.gold);
        EXPECT_EQ(o.diamond, c.diamonds);
        EXPECT_EQ(o.iron, c.iron);
        EXPECT_EQ(o.count, c.count);
        EXPECT_EQ(o.items.size(), c.items);
    }
}

TEST_F(OfflineEarningsTest, TheFactorOfANewGameAndTheFurnace) {
    load();
    const SaveDataPo& rec = *dm->saveDataPo;
    EXPECT_FLOAT_EQ(OfflineEarnings::progressFactor(rec), 2.2f);
    EXPECT_FALSE(OfflineEarnings::hasIronFurnace(rec));
    rec.buildPoList[1]->machineType = 1;
    EXPECT_TRUE(OfflineEarnings::hasIronFurnace(rec));
}

TEST_F(OfflineEarningsTest, TimeAway) {
    EXPECT_EQ(OfflineEarnings::secondsAway(1000, 4600), 3600);
    EXPECT_EQ(OfflineEarnings::secondsAway(5000, 4600), 0);    // the clock set back
    EXPECT_EQ(OfflineEarnings::secondsAway(0, 160000000), 0);  // never saved
}
