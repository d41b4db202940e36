#pragma once
#include <cstdint>

#include "core/HeroDef.h"
#include "core/HeroPo.h"

// Level of a total experience, from 1. expLevelLeft may exceed expLevelNeed at the top level.
struct LevelInfo {
    int32_t level, expLevelNeed, expLevelLeft;
};

// The stat arithmetic behind the hero getters, on plain numbers. Every mixed step is one single-precision
// operation in the order the game has always used, truncated toward zero at the end. A float result
// outside the 32-bit range comes back as the nearest 32-bit limit (NaN as 0) instead of being undefined.
class HeroStats {
  public:
    // Levels gained from total experience: level L needs 100 * L to pass, so reaching L takes
    // 50 * L * (L - 1) in total. Counting stops once level 501 is reached; from there all surplus stays in
    // expLevelLeft and expLevelNeed stays 50000.
    static LevelInfo levelFromExp(int32_t exp);

    // Diligence, strength, knowledge or luck: (curve + points + points) * (totalPercent / 100 + 1).
    static int32_t attribute(float curveValue, int32_t points, int32_t totalPercent);
    // Maximum life: curve + strength div 3 + points.
    static int32_t maxBa(float curveBa, int32_t pb, int32_t pointsBa);
    // Maximum stamina: curve + diligence div 5 + points.
    static int32_t maxBb(float curveBb, int32_t pa, int32_t pointsBb);
    // Attack: curve + strength div 2 + points.
    static int32_t attack(float curveBc, int32_t pb, int32_t pointsBc);
    // Defence: curve + strength div 10 + points.
    static int32_t defence(float curveBd, int32_t pb, int32_t pointsBd);

    // The eight stats of one hero at once, for the roster and snapshots. gpa..gpd are the boat-wide
    // bonus totals in percent.
    struct Stats {
        int32_t maxBa, maxBb, bc, bd, pa, pb, pc, pd;
    };
    static Stats all(const HeroDef& def, int32_t level, const HeroPo& po, int32_t gpa, int32_t gpb,
                     int32_t gpc, int32_t gpd);

    // Damage of one blow: (100 / (defence + 100)) * attack.
    static int32_t damage(int32_t attack, int32_t defence);

    // Experience gained in play: passing level L costs 100 * L, any number of levels at once, no cap.
    // expLevelNeed is 100 * the resulting level; a hero that gained no level keeps its own.
    struct ExpGain {
        int32_t level, expLevelLeft, expLevelNeed;
        bool levelledUp;
    };
    static ExpGain addExp(int32_t level, int32_t expLevelLeft, int32_t x);

    // Float to 32-bit integer, toward zero; out of range gives the nearest limit, NaN gives 0.
    static int32_t truncate(float v);
};
