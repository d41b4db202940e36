/*
 * Checks the machine formulas as plain arithmetic: work seconds, yields, luck, upgrade prices and
 * bonus steps, each a static call on a kind, a level or an amount. Tables of small structs pair an
 * input with its expected result, and one loop runs the rows and adds the level to a failure.
 * Other cases go to the edges, such as unknown kinds, negative levels and INT32_MAX, where a
 * result must stop at a limit instead of wrapping. The tests share no state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/MachineType.h"
#include "machines/MachineFormulas.h"

namespace {

// The formulas take the kind as a plain int32_t, so tests for unknown kinds can pass raw numbers
// such as -1.
constexpr int32_t kind(MachineType t) {
    return static_cast<int32_t>(t);
}

struct TimeCase {
    MachineType type;
    int32_t level;
    float seconds;
};

// Time does not rise steadily with level: the crystal rows go 6.0, 5.2, 6.4, 7.8. EXPECT_FLOAT_EQ
// accepts a few units in the last place, which absorbs the rounding in rows written as a
// difference, such as 7.0f - 1.7f.
TEST(MachineFormulaTime, WorkSecondsByKindAndLevel) {
    const std::vector<TimeCase> cases = {
        {MachineType::m1_水晶, 1, 6.0f},
        {MachineType::m1_水晶, 25, 5.2f},
        {MachineType::m1_水晶, 50, 6.4f},
        {MachineType::m1_水晶, 100, 7.8f},
        // -90 div 80 is -1 (toward zero), not -2.
        {MachineType::m2_铁炉, 1, 5.0f},
        {MachineType::m2_铁炉, 25, 7.0f - 1.7f},
        {MachineType::m3_床, 1, 7.0f},
        {MachineType::m3_床, 10, 8.0f},
        {MachineType::m4_练功房, 1, 7.0f},
        {MachineType::m5_图书馆, 1, 8.0f},
        {MachineType::m6_研究所, 1, 7.0f},
        {MachineType::m6_研究所, 75, 13.0f - 4.5f},
        {MachineType::m9_供奉台, 1, 10.0f},
        {MachineType::m9_供奉台, 200, 29.0f - 12.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MachineFormulas::workSeconds(kind(c.type), c.level), c.seconds)
            << "kind " << kind(c.type) << " level " << c.level;
}

TEST(MachineFormulaTime, KindsWithoutCrewWorkTakeNoTime) {
    for (int32_t level : {1, 25, 1000}) {
        EXPECT_EQ(MachineFormulas::workSeconds(kind(MachineType::m7_太空网), level), 0.0f);
        EXPECT_EQ(MachineFormulas::workSeconds(kind(MachineType::m8_法阵), level), 0.0f);
        EXPECT_EQ(MachineFormulas::workSeconds(-1, level), 0.0f);
        EXPECT_EQ(MachineFormulas::workSeconds(kMachineTypeCount, level), 0.0f);
    }
}

TEST(MachineFormulaTime, EveryWorkingKindReachesTheTwentySecondCap) {
    const MachineType working[] = {MachineType::m1_水晶,   MachineType::m2_铁炉,   MachineType::m3_床,
                                   MachineType::m4_练功房, MachineType::m5_图书馆, MachineType::m6_研究所,
                                   MachineType::m9_供奉台};
    for (MachineType t : working) {
        int32_t capped = 0;
        for (int32_t level = 1; level <= 5000; ++level) {
            const float s = MachineFormulas::workSeconds(kind(t), level);
            ASSERT_LE(s, 20.0f) << "kind " << kind(t) << " level " << level;
            ASSERT_GT(s, 0.0f) << "kind " << kind(t) << " level " << level;
            // Exact equality is meant: 20.0f has an exact float form, and a capped time must be
            // that value, not one near it. Levels start at 1, so 0 can mean "not reached yet".
            if (s == 20.0f && capped == 0) capped = level;
        }
        EXPECT_GT(capped, 0) << "kind " << kind(t) << " never reaches 20 s";
        // Levels far out of play stay defined and capped.
        EXPECT_EQ(MachineFormulas::workSeconds(kind(t), 1'000'000), 20.0f);
        // A term computed from this level in 32 bits could wrap to a negative time, which would
        // slip under the cap.
        EXPECT_EQ(MachineFormulas::workSeconds(kind(t), INT32_MAX), 20.0f);
    }
}

struct YieldCase {
    int32_t level;
    int32_t gold, iron, strong, knowledge;
};

// Gold is the level times a rate that rises in steps: 8 at level 1, 8.8 at 10 and 15, 9.6 at 25
// and 30, 12 at 100. So level 15 gives 15 * 8.8 = 132.
TEST(MachineFormulaYield, AmountsBeforeLuckAndBonus) {
    const std::vector<YieldCase> cases = {
        {1, 8, 1, 1, 1},     {10, 88, 6, 1, 1},   {15, 132, 8, 2, 2},
        {25, 240, 14, 2, 2}, {30, 288, 17, 4, 3}, {100, 1200, 63, 14, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineFormulas::crystalGold(c.level), c.gold) << "level " << c.level;
        EXPECT_EQ(MachineFormulas::crystalDiamond(c.level), 1) << "level " << c.level;
        EXPECT_EQ(MachineFormulas::ironAmount(c.level), c.iron) << "level " << c.level;
        EXPECT_EQ(MachineFormulas::strongAmount(c.level), c.strong) << "level " << c.level;
        EXPECT_EQ(MachineFormulas::knowledgeAmount(c.level), c.knowledge) << "level " << c.level;
    }
}

TEST(MachineFormulaYield, LuckAndMagicCircleBonus) {
    // Level 1 crystal: 8 * 1.1 = 8.8 stays 8, one diamond stays one.
    EXPECT_EQ(MachineFormulas::lucky(8), 8);
    EXPECT_EQ(MachineFormulas::lucky(1), 1);
    // 88 * 1.1 = 96.8 is cut to 96, not rounded to 97.
    EXPECT_EQ(MachineFormulas::lucky(88), 96);
    EXPECT_EQ(MachineFormulas::lucky(0), 0);
    // One magic circle (5 percent) on a level-10 crystal.
    EXPECT_EQ(MachineFormulas::applyBonus(88, 5), 92);
    // Luck comes first, then the bonus: 96 * 1.05 = 100.8 is cut to 100. The order matters because
    // each step drops its own fraction; the other way round, 88 gives 92 and then 101.
    EXPECT_EQ(MachineFormulas::applyBonus(96, 5), 100);
    EXPECT_EQ(MachineFormulas::applyBonus(1, 5), 1);
    EXPECT_EQ(MachineFormulas::applyBonus(1, 100), 2);
    EXPECT_EQ(MachineFormulas::applyBonus(88, 0), 88);
    EXPECT_EQ(MachineFormulas::applyBonus(INT32_MAX, 100), INT32_MAX);
}

TEST(MachineFormulaYield, HugeLevelsSaturate) {
    for (int32_t level : {1'000'000, INT32_MAX}) {
        EXPECT_EQ(MachineFormulas::crystalGold(level), INT32_MAX) << level;
        // At a million these amounts need only be positive, which is enough to catch a wrap to a
        // negative number.
        EXPECT_GT(MachineFormulas::ironAmount(level), 0) << level;
        EXPECT_GT(MachineFormulas::strongAmount(level), 0) << level;
        EXPECT_GT(MachineFormulas::knowledgeAmount(level), 0) << level;
    }
    EXPECT_EQ(MachineFormulas::ironAmount(INT32_MAX), INT32_MAX);
    EXPECT_EQ(MachineFormulas::strongAmount(INT32_MAX), INT32_MAX);
}

TEST(MachineFormulaYield, LuckChance) {
    EXPECT_EQ(MachineFormulas::luckChance(0), 0.0f);
    EXPECT_EQ(MachineFormulas::luckChance(-20), 0.0f);
    // Both points fit x / (x + 100): 100 / 200 = 0.5 and 25 / 125 = 0.2. In that form the sum for
    // INT32_MAX does not fit in 32 bits, and the float result may round to exactly 1, hence
    // EXPECT_LE below.
    EXPECT_FLOAT_EQ(MachineFormulas::luckChance(100), 0.5f);
    EXPECT_FLOAT_EQ(MachineFormulas::luckChance(25), 0.2f);
    const float most = MachineFormulas::luckChance(INT32_MAX);
    EXPECT_GT(most, 0.99f);
    EXPECT_LE(most, 1.0f);
}

struct PriceCase {
    MachineType type;
    int32_t level;
    UpgradePrice want;
};

// Gold is a fixed price per level, while diamonds and iron also lose a constant and stay at zero
// until they outgrow it. The m9_供奉台 rows fit 10 * level - 100 diamonds and 20 * level - 100 iron:
// level 10 gives 0 and 100, and level 1 would give -90 and -80, so both become 0.
TEST(MachineFormulaPrice, UpgradePriceClampsAtZero) {
    const std::vector<PriceCase> cases = {
        {MachineType::m1_水晶, 1, {50, 0, 0}},
        {MachineType::m1_水晶, 100, {5000, 200, 900}},
        {MachineType::m2_铁炉, 100, {8000, 200, 0}},
        {MachineType::m3_床, 1, {100, 0, 0}},
        {MachineType::m3_床, 100, {10000, 200, 800}},
        {MachineType::m4_练功房, 100, {14000, 300, 900}},
        {MachineType::m5_图书馆, 26, {3640, 4, 160}},
        {MachineType::m6_研究所, 100, {20000, 300, 900}},
        {MachineType::m7_太空网, 1, {250, 0, 0}},
        {MachineType::m7_太空网, 100, {25000, 300, 1300}},
        {MachineType::m8_法阵, 100, {65000, 1500, 2500}},
        {MachineType::m9_供奉台, 1, {1000, 0, 0}},
        {MachineType::m9_供奉台, 100, {100000, 900, 1900}},
        {MachineType::m9_供奉台, 10, {10000, 0, 100}},
    };
    for (const auto& c : cases) {
        const UpgradePrice p = MachineFormulas::upNeed(kind(c.type), c.level);
        EXPECT_EQ(p.gold, c.want.gold) << "kind " << kind(c.type) << " level " << c.level;
        EXPECT_EQ(p.diamond, c.want.diamond) << "kind " << kind(c.type) << " level " << c.level;
        EXPECT_EQ(p.iron, c.want.iron) << "kind " << kind(c.type) << " level " << c.level;
    }
}

TEST(MachineFormulaPrice, UnknownKindsAreFreeAndHugeLevelsSaturate) {
    // An unknown kind gives a zero price, not an error, so the price alone does not tell it from a
    // free upgrade.
    for (int32_t k : {-1, kMachineTypeCount, 1000}) {
        const UpgradePrice p = MachineFormulas::upNeed(k, 50);
        EXPECT_EQ(p.gold, 0);
        EXPECT_EQ(p.diamond, 0);
        EXPECT_EQ(p.iron, 0);
    }
    const UpgradePrice big = MachineFormulas::upNeed(kind(MachineType::m9_供奉台), 1'000'000);
    EXPECT_EQ(big.gold, 1'000'000'000);
    EXPECT_EQ(big.diamond, 9'999'900);
    const UpgradePrice top = MachineFormulas::upNeed(kind(MachineType::m9_供奉台), INT32_MAX);
    EXPECT_EQ(top.gold, INT32_MAX);
    EXPECT_EQ(top.diamond, INT32_MAX);
    EXPECT_EQ(top.iron, INT32_MAX);
    // 50 * -5 = -250 would turn a payment into a gain, so the clamp applies to gold too.
    const UpgradePrice neg = MachineFormulas::upNeed(kind(MachineType::m1_水晶), -5);
    EXPECT_EQ(neg.gold, 0);
}

// The share fits 5 + level / 25 in whole-number division, so 24 still gives 5 and 100 gives 9. up1
// is the level of the next step, 25 * (level / 25 + 1): at 25 it is already 50.
TEST(MachineFormulaBonus, MagicCircleShareGrowsEveryTwentyFiveLevels) {
    const BonusStep at1 = MachineFormulas::calcFZ(1);
    EXPECT_EQ(at1.i, 5);
    EXPECT_EQ(at1.up1, 25);
    EXPECT_EQ(at1.in1, 1);
    const BonusStep at24 = MachineFormulas::calcFZ(24);
    const BonusStep at25 = MachineFormulas::calcFZ(25);
    EXPECT_EQ(at24.i, 5);
    EXPECT_EQ(at25.i, 6);  // upgrading 24 -> 25 adds 1; selling at 25 takes 6 away
    EXPECT_EQ(at25.up1, 50);
    EXPECT_EQ(at25.in1, 2);
    EXPECT_EQ(MachineFormulas::calcFZ(100).i, 9);
    EXPECT_EQ(MachineFormulas::calcFZ(INT32_MAX).up1, INT32_MAX);  // 25 * 85899346 overflows 32 bits
}

TEST(MachineFormulaBonus, OfferingTableShareGrowsEveryTwentyFiveLevels) {
    const BonusStep at1 = MachineFormulas::calcGFT(1);
    EXPECT_EQ(at1.i, 1);
    EXPECT_EQ(at1.up1, 25);
    EXPECT_EQ(at1.in1, 1);
    EXPECT_EQ(MachineFormulas::calcGFT(24).i, 1);
    const BonusStep at25 = MachineFormulas::calcGFT(25);
    EXPECT_EQ(at25.i, 2);
    EXPECT_EQ(at25.up1, 50);
    EXPECT_EQ(at25.in1, 2);
    EXPECT_EQ(MachineFormulas::calcGFT(INT32_MAX).up1, INT32_MAX);
}

TEST(MachineFormulaBonus, BlessingLines) {
    const auto& lines = MachineFormulas::gfText();
    // ASSERT guards the indexing below, which would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "阿弥陀佛");
    EXPECT_EQ(lines[3], "愿消三障诸烦恼,智慧真明了");
    EXPECT_EQ(lines[5], "同一个飞船!同一个梦想");
    EXPECT_EQ(lines[7], "但愿人长久，千里共婵娟");
    EXPECT_EQ(lines[8], "月亮月亮你别睡...");
}

}  // namespace
