/*
 * Pins the hero arithmetic to worked numbers: experience to level, the stat curves of the
 * definition tables, the stats that come from curve, points and boat-wide totals, and the damage
 * of a blow. The tests call HeroStats and HeroDef directly with plain values and set up no world,
 * clock or store, so they can run in any order. Integer results are compared exactly, which makes
 * truncation and single-precision evaluation part of what is fixed here. The small tests isolate
 * single formulas with sums that can be redone by hand; the large table then runs HeroStats::all
 * over both definition tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/HeroDef.h"
#include "core/HeroPo.h"
#include "crew/HeroDefTables.h"
#include "crew/HeroStats.h"

namespace {

// A total of experience and the level record it must turn into; the initialiser order of want is
// level, need of that level, experience already gathered in it.
struct LevelCase {
    int32_t exp;
    LevelInfo want;
};

// Level L costs 100 * L, so 299 is 100 for level 1 plus 199 of the 200 for level 2. The record
// stops at level 501: its need stays at 50'000 and the surplus piles up in expLevelLeft, as
// 13'000'000 - 12'525'000 = 475'000 shows. A negative total stays at level 1 and keeps its sign.
TEST(HeroFormulaLevel, LevelFromTotalExperience) {
    const std::vector<LevelCase> cases = {
        {0, {1, 100, 0}},
        {99, {1, 100, 99}},
        {100, {2, 200, 0}},
        {299, {2, 200, 199}},
        {300, {3, 300, 0}},
        {-5, {1, 100, -5}},
        {12'524'999, {500, 50'000, 49'999}},
        {12'525'000, {501, 50'000, 0}},
        {13'000'000, {501, 50'000, 475'000}},
        {INT32_MAX, {501, 50'000, INT32_MAX - 12'525'000}},
    };
    for (const auto& c : cases) {
        const LevelInfo got = HeroStats::levelFromExp(c.exp);
        EXPECT_EQ(got.level, c.want.level) << "exp " << c.exp;
        EXPECT_EQ(got.expLevelNeed, c.want.expLevelNeed) << "exp " << c.exp;
        EXPECT_EQ(got.expLevelLeft, c.want.expLevelLeft) << "exp " << c.exp;
    }
}

// The costs 100 + 200 + ... + 100 * (L - 1) add up to 50 * L * (L - 1). Checking both sides of
// each threshold catches an off-by-one that a sample of totals could miss.
TEST(HeroFormulaLevel, EveryLevelStartsAtFiftyTimesLTimesLMinusOne) {
    for (int32_t L = 2; L <= 501; ++L) {
        // The largest value, 50 * 501 * 500 = 12'525'000, fits 32 bits with room to spare.
        const int32_t start = 50 * L * (L - 1);
        const LevelInfo at = HeroStats::levelFromExp(start);
        ASSERT_EQ(at.level, L);
        ASSERT_EQ(at.expLevelLeft, 0);
        // One point short of the threshold must still be the level below, lacking exactly one
        // point. For L = 3 the start is 300, and 299 gives level 2 with 199 of 200.
        const LevelInfo before = HeroStats::levelFromExp(start - 1);
        ASSERT_EQ(before.level, L - 1);
        ASSERT_EQ(before.expLevelLeft, before.expLevelNeed - 1);
    }
}

// A hero at a level with left points gathered there, who then gains x more.
struct GainCase {
    int32_t level, left, x;
    HeroStats::ExpGain want;
};

// addExp works from the level and the points inside it, not from a total. It pays 100 * level for
// each step up and carries the rest over, so a gain that meets the need exactly, such as 99 + 1 at
// level 1, levels up with 0 left.
TEST(HeroFormulaLevel, AddExpLevelsUpWithoutCap) {
    const std::vector<GainCase> cases = {
        // 100 pays level 1, the remaining 150 stays below the 200 of level 2.
        {1, 0, 250, {2, 150, 200, true}},
        {3, 0, 20, {3, 20, 300, false}},
        {1, 99, 1, {2, 0, 200, true}},
        // Several levels in one gain: 100 + 200 + 300.
        {1, 0, 600, {4, 0, 400, true}},
        // The level rule of the record stops at 501, a gain in play does not.
        {501, 0, 50'100, {502, 0, 50'200, true}},
    };
    for (const auto& c : cases) {
        const auto got = HeroStats::addExp(c.level, c.left, c.x);
        EXPECT_EQ(got.level, c.want.level) << c.level << "/" << c.left << " + " << c.x;
        EXPECT_EQ(got.expLevelLeft, c.want.expLevelLeft) << c.level << "/" << c.left << " + " << c.x;
        EXPECT_EQ(got.levelledUp, c.want.levelledUp) << c.level << "/" << c.left << " + " << c.x;
        // The need is compared just for gains that raised the level. The 300 in the row that stays
        // at level 3 is therefore not checked, and callers should not read this test as a promise
        // about that field.
        if (got.levelledUp) {
            EXPECT_EQ(got.expLevelNeed, c.want.expLevelNeed);
        }
    }
}

// Both ends of the 32-bit range. The need here is 100 * 30'000'000 = 3'000'000'000, more than an
// int32_t can hold, so no gathered amount can reach it.
TEST(HeroFormulaLevel, AddExpSaturatesInsteadOfWrapping) {
    // 100 * level is beyond 32 bits here and the gathered sum would wrap.
    const auto got = HeroStats::addExp(30'000'000, INT32_MAX - 10, 100);
    // The sum is 90 above INT32_MAX. A wrapped need or a wrapped sum would show up as a false
    // level-up or a negative remainder.
    EXPECT_EQ(got.level, 30'000'000);
    EXPECT_EQ(got.expLevelLeft, INT32_MAX);
    EXPECT_FALSE(got.levelledUp);

    // INT32_MIN + 5 - 100 lies 95 below the range and must stop at its lower end, without the hero
    // losing a level.
    const auto low = HeroStats::addExp(1, INT32_MIN + 5, -100);
    EXPECT_EQ(low.expLevelLeft, INT32_MIN);
    EXPECT_FALSE(low.levelledUp);
}

// A curve is base + perLevel * level + perStep * (level div step). Level 24 gives 100 + 48 with no
// step yet, while level 25 gives 100 + 50 + 10, so the step arrives exactly at the multiple of 25.
TEST(HeroFormulaCurve, SumIsBasePlusPerLevelPlusPerStep) {
    const HeroDef def = HeroDefTables::crewDefs()[7];  // life 2 per level, 10 per 25 levels
    EXPECT_FLOAT_EQ(def.ba(0), 100.0f);
    EXPECT_FLOAT_EQ(def.ba(24), 148.0f);
    EXPECT_FLOAT_EQ(def.ba(25), 160.0f);
    EXPECT_FLOAT_EQ(def.ba(99), 100.0f + 198.0f + 30.0f);
    // -30 div 25 is -1, which gives 30. Rounding down instead would make it -2 and the result 20.
    EXPECT_FLOAT_EQ(def.ba(-30), 100.0f - 60.0f - 10.0f);  // div truncates toward zero
}

TEST(HeroFormulaStats, WorkedExamplesOfCrewDefinitionZero) {
    const HeroDef def = HeroDefTables::crewDefs()[0];
    // Default points count as zero: the first row of the big table below writes the zeros out and
    // expects the same figures for this definition at level 1.
    const HeroPo po;
    const auto l1 = HeroStats::all(def, 1, po, 0, 0, 0, 0);
    EXPECT_EQ(l1.pa, 10);
    EXPECT_EQ(l1.pb, 10);
    EXPECT_EQ(l1.pc, 0);
    EXPECT_EQ(l1.pd, 0);
    EXPECT_EQ(l1.maxBa, 95);
    EXPECT_EQ(l1.maxBb, 102);
    EXPECT_EQ(l1.bc, 16);
    EXPECT_EQ(l1.bd, 1);

    const auto l25 = HeroStats::all(def, 25, po, 0, 0, 0, 0);
    EXPECT_EQ(l25.pa, 15);
    EXPECT_EQ(l25.pb, 18);
    EXPECT_EQ(l25.maxBa, 146);
    EXPECT_EQ(l25.maxBb, 113);
    EXPECT_EQ(l25.bc, 44);
    EXPECT_EQ(l25.bd, 3);
}

// The formula is (curve + 2 * points) * (1 + total / 100), truncated once at the end. Truncating
// the curve first would lose its fraction before the multiplication, and a total of -100 percent
// brings the result to 0.
TEST(HeroFormulaStats, PointsCountTwiceAndTotalsMultiply) {
    // Diligence of crew definition 0 at level 1 is 10.2 before truncation.
    const float curve = HeroDefTables::crewDefs()[0].pa(1);
    EXPECT_EQ(HeroStats::attribute(curve, 0, 0), 10);
    EXPECT_EQ(HeroStats::attribute(curve, 3, 0), 16);   // 10.2 + 3 + 3
    EXPECT_EQ(HeroStats::attribute(curve, 0, 50), 15);  // 10.2 * 1.5 = 15.3
    EXPECT_EQ(HeroStats::attribute(curve, 3, 50), 24);  // 16.2 * 1.5 = 24.3
    EXPECT_EQ(HeroStats::attribute(curve, 0, -100), 0);
    // Far beyond the 32-bit range the result stops at the limit.
    EXPECT_EQ(HeroStats::attribute(curve, INT32_MAX, INT32_MAX), INT32_MAX);
    // Twice INT32_MIN is already below the range, so the doubling has to happen in a wider type
    // and the result is then clamped.
    EXPECT_EQ(HeroStats::attribute(curve, INT32_MIN, 0), INT32_MIN);
}

// The attribute is divided as an integer, and its share is added to the curve value and the points
// before the sum is truncated: 90.5 + 2 + 1 = 93.5 gives 93, and 10.9 + 3 + 0 = 13.9 gives 13.
// Truncation is toward zero, so -0.5 becomes 0 rather than -1.
TEST(HeroFormulaStats, DerivedStatsUseIntegerShareOfTheAttribute) {
    // 7 div 3 = 2, 7 div 5 = 1, 7 div 2 = 3, 7 div 10 = 0; negative shares truncate toward zero.
    EXPECT_EQ(HeroStats::maxBa(90.5f, 7, 1), 93);
    EXPECT_EQ(HeroStats::maxBb(100.0f, 7, 0), 101);
    EXPECT_EQ(HeroStats::attack(10.9f, 7, 0), 13);
    EXPECT_EQ(HeroStats::defence(0.0f, 7, 2), 2);
    EXPECT_EQ(HeroStats::attack(0.0f, -3, 0), -1);
    EXPECT_EQ(HeroStats::defence(-0.5f, 0, 0), 0);
}

// One full evaluation. The array orders must match the assignments and the got array in the loop
// below, since the fields are matched by position alone.
struct StatCase {
    bool enemy;
    int defIdx;
    int32_t level;
    int32_t po[8];    // ba bb bc bd pa pb pc pd
    int32_t g[4];     // boat-wide pa pb pc pd
    int32_t want[8];  // maxBa maxBb bc bd pa pb pc pd
};

// Worked out independently from the definition tables in single precision. The last rows are levels
// where evaluating in double instead would move a stat by one.
TEST(HeroFormulaStats, EveryDefinitionRowAtSeveralLevels) {
    // Each definition has levels 1, 50 and 137 bare, and level 73 with points and boat-wide
    // totals. The last column of the level 73 row of crew 0 can be followed by hand: the bare rows
    // show 0, five points count twice, and 10 * 1.05 = 10.5 is stored as 10. A deliberate change
    // to a definition table means working these rows out again.
    const std::vector<StatCase> cases = {
        {false, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {95, 102, 16, 1, 10, 10, 0, 0}},
        {false, 0, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {198, 124, 73, 6, 20, 26, 4, 0}},
        {false, 0, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {382, 157, 174, 15, 37, 55, 10, 0}},
        {false, 0, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {254, 131, 112, 13, 45, 52, 8, 10}},
        {false, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {105, 102, 16, 2, 10, 10, 1, 0}},
        {false, 1, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {210, 125, 75, 8, 25, 30, 5, 0}},
        {false, 1, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {395, 160, 179, 17, 51, 64, 11, 0}},
        {false, 1, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {266, 133, 115, 14, 56, 58, 9, 10}},
        {false, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {94, 102, 19, 0, 10, 8, 1, 0}},
        {false, 2, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {208, 124, 76, 6, 22, 24, 5, 0}},
        {false, 2, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {408, 158, 177, 15, 42, 53, 11, 0}},
        {false, 2, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {267, 131, 115, 13, 48, 50, 9, 10}},
        {false, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {105, 102, 20, 1, 10, 10, 1, 0}},
        {false, 3, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {212, 125, 77, 6, 25, 26, 5, 0}},
        {false, 3, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {402, 160, 178, 15, 51, 55, 11, 0}},
        {false, 3, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {268, 133, 116, 13, 56, 52, 9, 10}},
        {false, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {105, 102, 20, 1, 10, 10, 0, 1}},
        {false, 4, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {212, 124, 77, 6, 20, 26, 4, 1}},
        {false, 4, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {402, 157, 178, 15, 37, 55, 10, 1}},
        {false, 4, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {268, 131, 116, 13, 45, 52, 8, 11}},
        {false, 5, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {86, 122, 20, 1, 10, 10, 0, 0}},
        {false, 5, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {243, 143, 81, 7, 19, 34, 4, 0}},
        {false, 5, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {521, 176, 188, 17, 33, 75, 10, 0}},
        {false, 5, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {322, 150, 120, 14, 40, 61, 8, 10}},
        {false, 6, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {86, 122, 22, 2, 10, 10, 1, 1}},
        {false, 6, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {241, 145, 80, 7, 25, 29, 5, 1}},
        {false, 6, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {516, 180, 183, 17, 51, 61, 11, 1}},
        {false, 6, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {319, 153, 118, 14, 56, 53, 9, 11}},
        {false, 7, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {105, 102, 22, 2, 10, 10, 0, 0}},
        {false, 7, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {228, 124, 79, 7, 20, 26, 4, 0}},
        {false, 7, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {442, 157, 180, 16, 37, 55, 10, 0}},
        {false, 7, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {284, 131, 118, 14, 45, 52, 8, 10}},
        {false, 8, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {123, 102, 13, 1, 10, 5, 0, 0}},
        {false, 8, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {247, 124, 72, 6, 20, 16, 4, 0}},
        {false, 8, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {465, 157, 175, 14, 37, 36, 10, 0}},
        {false, 8, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {311, 131, 109, 12, 45, 39, 8, 10}},
        {true, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {45, 102, 12, 1, 10, 10, 0, 0}},
        {true, 0, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {148, 124, 69, 6, 20, 26, 4, 0}},
        {true, 0, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {332, 157, 170, 15, 37, 55, 10, 0}},
        {true, 0, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {204, 131, 108, 13, 45, 52, 8, 10}},
        {true, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {45, 102, 14, 1, 10, 10, 0, 0}},
        {true, 1, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {148, 124, 71, 6, 20, 26, 4, 0}},
        {true, 1, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {332, 157, 172, 15, 37, 55, 10, 0}},
        {true, 1, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {204, 131, 110, 13, 45, 52, 8, 10}},
        {true, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {55, 102, 12, 2, 10, 10, 0, 0}},
        {true, 2, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {160, 124, 73, 56, 20, 26, 4, 0}},
        {true, 2, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {347, 157, 180, 152, 37, 55, 10, 0}},
        {true, 2, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {216, 131, 112, 86, 45, 52, 8, 10}},
        {true, 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {55, 102, 15, 2, 10, 10, 0, 0}},
        {true, 3, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {160, 124, 121, 56, 20, 26, 4, 0}},
        {true, 3, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {347, 157, 309, 152, 37, 55, 10, 0}},
        {true, 3, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {216, 131, 183, 86, 45, 52, 8, 10}},
        {true, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {65, 102, 14, 2, 10, 10, 0, 0}},
        {true, 4, 50, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {170, 124, 71, 56, 20, 26, 4, 0}},
        {true, 4, 137, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, {357, 157, 172, 152, 37, 55, 10, 0}},
        {true, 4, 73, {1, 2, 3, 4, 3, 7, 2, 5}, {50, 10, 0, 5}, {226, 131, 110, 86, 45, 52, 8, 10}},
        {false, 0, 250, {0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 0, 5}, {622, 212, 308, 29, 62, 97, 20, 0}},
        {false, 1, 125, {0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 0, 5}, {370, 159, 166, 17, 49, 62, 11, 0}},
        {false, 1, 475, {0, 0, 0, 0, 0, 0, 0, 0}, {5, 5, 0, 5}, {1119, 322, 589, 59, 160, 209, 39, 0}},
    };
    // Both tables are held in locals for the whole loop, because def below is a reference into one
    // of them.
    const auto crew = HeroDefTables::crewDefs();
    const auto enemies = HeroDefTables::enemyDefs();
    // The sizes are asserted before any indexing, so a shortened table ends the test here instead
    // of reading past its end. A longer one also fails, as a reminder to add rows for the new
    // definition.
    ASSERT_EQ(crew.size(), 9u);
    ASSERT_EQ(enemies.size(), 5u);
    for (const auto& c : cases) {
        const HeroDef& def = (c.enemy ? enemies : crew)[static_cast<std::size_t>(c.defIdx)];
        HeroPo po;
        po.ba = c.po[0], po.bb = c.po[1], po.bc = c.po[2], po.bd = c.po[3];
        po.pa = c.po[4], po.pb = c.po[5], po.pc = c.po[6], po.pd = c.po[7];
        const auto s = HeroStats::all(def, c.level, po, c.g[0], c.g[1], c.g[2], c.g[3]);
        const int32_t got[8] = {s.maxBa, s.maxBb, s.bc, s.bd, s.pa, s.pb, s.pc, s.pd};
        // All eight stats are compared without stopping at the first mismatch. The stat number in
        // the message is the position in want, so stat 2 is bc.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(got[k], c.want[k])
                << (c.enemy ? "enemy " : "crew ") << c.defIdx << " level " << c.level << " stat " << k;
    }
}

// The figures follow blow * 100 / (100 + defence), truncated: 1600 / 101 = 15.84 gives 15, and a
// defence of 100 halves the blow. A very large defence brings it down to 0, so there is no minimum
// damage.
TEST(HeroFormulaDamage, DefenceShrinksTheBlow) {
    EXPECT_EQ(HeroStats::damage(16, 1), 15);
    EXPECT_EQ(HeroStats::damage(16, 100), 8);
    EXPECT_EQ(HeroStats::damage(16, 0), 16);
    EXPECT_EQ(HeroStats::damage(0, 1), 0);
    EXPECT_EQ(HeroStats::damage(0, 0), 0);
    EXPECT_EQ(HeroStats::damage(16, INT32_MAX), 0);
    // A defence of -100 divides by zero: the blow saturates rather than being undefined.
    EXPECT_EQ(HeroStats::damage(16, -100), INT32_MAX);
    // Here the quotient would be 0 / 0, which has no value of its own; a blow of 0 stays 0
    // whatever the defence.
    EXPECT_EQ(HeroStats::damage(0, -100), 0);
}

}  // namespace
