#include "crew/HeroStats.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr int32_t kTopCountedLevel = 500;  // passing this level ends the count at level 501

int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// curve + (stat div n) + points, one float step at a time.
int32_t derived(float curveValue, int32_t stat, int32_t divisor, int32_t points) {
    float v = curveValue;
    v = v + static_cast<float>(stat / divisor);
    v = v + static_cast<float>(points);
    return HeroStats::truncate(v);
}
}  // namespace

int32_t HeroStats::truncate(float v) {
    if (std::isnan(v)) return 0;
    // 2^31 is exactly representable; anything at or beyond it does not fit.
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

LevelInfo HeroStats::levelFromExp(int32_t exp) {
    int32_t level = 1;
    int32_t need = 100;
    int32_t rest = exp;
    while (rest >= need) {
        rest -= need;
        const int32_t before = level;
        level += 1;
        if (before >= kTopCountedLevel) break;
        need += 100;
    }
    return {level, need, rest};
}

int32_t HeroStats::attribute(float curveValue, int32_t points, int32_t totalPercent) {
    // The item points count twice.
    const float p = static_cast<float>(points);
    float v = curveValue;
    v = v + p;
    v = v + p;
    float factor = static_cast<float>(totalPercent) / 100.0f;
    factor = factor + 1.0f;
    v = v * factor;
    return truncate(v);
}

int32_t HeroStats::maxBa(float curveBa, int32_t pb, int32_t pointsBa) {
    return derived(curveBa, pb, 3, pointsBa);
}
int32_t HeroStats::maxBb(float curveBb, int32_t pa, int32_t pointsBb) {
    return derived(curveBb, pa, 5, pointsBb);
}
int32_t HeroStats::attack(float curveBc, int32_t pb, int32_t pointsBc) {
    return derived(curveBc, pb, 2, pointsBc);
}
int32_t HeroStats::defence(float curveBd, int32_t pb, int32_t pointsBd) {
    return derived(curveBd, pb, 10, pointsBd);
}

HeroStats::Stats HeroStats::all(const HeroDef& def, int32_t level, const HeroPo& po, int32_t gpa, int32_t gpb,
                                int32_t gpc, int32_t gpd) {
    Stats s{};
    s.pa = attribute(def.pa(level), po.pa, gpa);
    s.pb = attribute(def.pb(level), po.pb, gpb);
    s.pc = attribute(def.pc(level), po.pc, gpc);
    s.pd = attribute(def.pd(level), po.pd, gpd);
    s.maxBa = maxBa(def.ba(level), s.pb, po.ba);
    s.maxBb = maxBb(def.bb(level), s.pa, po.bb);
    s.bc = attack(def.bc(level), s.pb, po.bc);
    s.bd = defence(def.bd(level), s.pb, po.bd);
    return s;
}

int32_t HeroStats::damage(int32_t attack, int32_t defence) {
    // The sum is taken in 64 bits so a huge defence cannot wrap around.
    const float guard = static_cast<float>(static_cast<int64_t>(defence) + 100);
    float share = 100.0f / guard;
    share = share * static_cast<float>(attack);
    return truncate(share);
}

HeroStats::ExpGain HeroStats::addExp(int32_t level, int32_t expLevelLeft, int32_t x) {
    // A hero is never below level 1; a lower value is read as 1 so the loop always moves forward.
    int64_t lv = std::max<int32_t>(level, 1);
    // The gathered experience saturates at the 32-bit limits instead of overflowing.
    int64_t left = clamp32(static_cast<int64_t>(expLevelLeft) + x);
    bool up = false;
    while (left >= 100 * lv) {
        left -= 100 * lv;
        lv += 1;
        up = true;
    }
    // lv only grows while left pays 100 * lv, so it stays far below the 32-bit limit.
    return {static_cast<int32_t>(lv), static_cast<int32_t>(left), clamp32(100 * lv), up};
}
