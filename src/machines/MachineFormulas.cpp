/*
 * Computes the machines' work times, yields, prices and bonus shares from kind and level alone.
 * Time and price constants sit in per-kind rows, while yields pass through one shared rounding
 * path. Many terms step at multiples of 25 levels through the whole division level / 25. Apart
 * from the cached prayer lines no state is kept, so equal inputs give equal results.
 */
#include "machines/MachineFormulas.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameTexts.h"
#include "core/MachineType.h"

namespace {
// Callers do their sums in 64 bits and narrow here, so an extreme level ends at a limit and does
// not wrap.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Toward zero; a float beyond the 32-bit range gives the nearest limit, NaN gives 0.
int32_t trunc32(float v) {
    if (std::isnan(v)) return 0;
    // 2147483648 is 2^31, which a float holds exactly, while INT32_MAX would round up to it. The
    // test must come before the cast, which is undefined outside the range.
    if (v >= 2147483648.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// trunc((1 + percentTerm / 100) * factor): the two integer terms come in ready, the rest is float.
int32_t raised(int64_t percentTerm, int64_t factor) {
    // For a percent term of 20 and a factor of 200 this gives 1.2 * 200 = 240. Reordering the
    // steps can change the rounding, and with truncation a result by 1.
    float f = static_cast<float>(clamp32(percentTerm)) / 100.0f;
    f = 1.0f + f;
    f = f * static_cast<float>(clamp32(factor));
    return trunc32(f);
}

// The 1.1 of a lucky cycle, the nearest single to it.
constexpr float kLucky = 1.1f;

// Seconds are (10 * L - 100) / d + b - k * (L / 25), with both divisions whole.
struct TimeRow {
    int32_t d, b;
    float k;
};

// Returns false and leaves the row as it was for kinds without a work time, so the caller must
// test the result.
bool timeRow(int32_t kind, TimeRow& row) {
    switch (static_cast<MachineType>(kind)) {
        case MachineType::m1_水晶:
            row = {100, 6, 1.8f};
            return true;
        case MachineType::m2_铁炉:
            row = {80, 6, 1.7f};
            return true;
        case MachineType::m3_床:
            row = {90, 8, 1.7f};
            return true;
        case MachineType::m4_练功房:
            row = {100, 7, 1.6f};
            return true;
        case MachineType::m5_图书馆:
            row = {100, 8, 1.6f};
            return true;
        case MachineType::m6_研究所:
            row = {100, 7, 1.5f};
            return true;
        case MachineType::m9_供奉台:
            row = {100, 10, 1.5f};
            return true;
        default:
            return false;  // the space net, the magic circle and anything else take no time
    }
}

// gold = g * L, diamonds = dm * L + dc, iron = im * L + ic.
struct PriceRow {
    int64_t g, dm, dc, im, ic;
};

bool priceRow(int32_t kind, PriceRow& row) {
    switch (static_cast<MachineType>(kind)) {
        case MachineType::m1_水晶:
            row = {50, 5, -300, 10, -100};
            return true;
        case MachineType::m2_铁炉:
            row = {80, 5, -300, 0, 0};
            return true;
        case MachineType::m3_床:
            row = {100, 5, -300, 10, -200};
            return true;
        case MachineType::m4_练功房:
            row = {140, 4, -100, 10, -100};
            return true;
        case MachineType::m5_图书馆:
            row = {140, 4, -100, 10, -100};
            return true;
        case MachineType::m6_研究所:
            row = {200, 4, -100, 10, -100};
            return true;
        case MachineType::m7_太空网:
            row = {250, 6, -300, 15, -200};
            return true;
        case MachineType::m8_法阵:
            row = {650, 20, -500, 30, -500};
            return true;
        case MachineType::m9_供奉台:
            row = {1000, 10, -100, 20, -100};
            return true;
        default:
            return false;
    }
}

// The constant parts of a price can be negative, so low levels would come out below 0; they cost
// nothing instead.
int32_t price(int64_t v) {
    return clamp32(std::max<int64_t>(v, 0));
}
}  // namespace

float MachineFormulas::workSeconds(int32_t machineType, int32_t level) {
    TimeRow row{};
    if (!timeRow(machineType, row)) return 0.0f;
    const int64_t L = level;
    // The whole-number part is summed as an integer and only then made a float.
    const int64_t whole = (10 * L - 100) / row.d + row.b;
    const float cut = row.k * static_cast<float>(clamp32(L / 25));
    float t = static_cast<float>(clamp32(whole));
    t = t - cut;
    // For m1 at level 1000 the sum is 105 - 72 = 33, which is held to 20.
    return std::min(20.0f, t);
}

UpgradePrice MachineFormulas::upNeed(int32_t machineType, int32_t level) {
    PriceRow row{};
    if (!priceRow(machineType, row)) return {0, 0, 0};
    const int64_t L = level;
    // For m1 at level 61 the price is 3050 gold, 5 diamonds and 510 iron. At level 60 the diamond
    // term is exactly 0.
    return {price(row.g * L), price(row.dm * L + row.dc), price(row.im * L + row.ic)};
}

// Level 24 gives {5, 25, 1} and level 25 gives {6, 50, 2}. Near INT32_MAX the next threshold would
// pass the 32-bit range, hence the clamp.
BonusStep MachineFormulas::calcFZ(int32_t level) {
    const int64_t a = level / 25;
    return {clamp32(a + 5), clamp32(25 * (a + 1)), clamp32(a + 1)};
}

// Level 24 gives {1, 25, 1} and level 25 gives {2, 50, 2}.
BonusStep MachineFormulas::calcGFT(int32_t level) {
    const int64_t a = level / 25 + 1;
    return {clamp32(a), clamp32(25 * a), clamp32(a)};
}

// Level 1 gives 1.1 * 8 = 8.8, cut to 8; level 25 gives 1.2 * 200 = 240.
int32_t MachineFormulas::crystalGold(int32_t level) {
    const int64_t L = level;
    return raised(10 * (L / 25) + 10, 8 * L);
}

int32_t MachineFormulas::crystalDiamond(int32_t) {
    return 1;
}

// At level 50: 15 percent on 26 is 29.9, cut to 29.
int32_t MachineFormulas::ironAmount(int32_t level) {
    const int64_t L = level;
    return raised(5 * (L / 25) + 5, L / 2 + 1);
}

// At level 30: 40 percent on 3 is 4.2, cut to 4.
int32_t MachineFormulas::strongAmount(int32_t level) {
    const int64_t L = level;
    return raised(20 * (L / 25) + 20, L / 15 + 1);
}

int32_t MachineFormulas::knowledgeAmount(int32_t level) {
    const int64_t L = level;
    return raised(8 * (L / 25) + 8, L / 15 + 1);
}

// Truncation means small amounts gain nothing: 9 stays 9, while 10 becomes 11.
int32_t MachineFormulas::lucky(int32_t amount) {
    const float v = static_cast<float>(amount) * kLucky;
    return trunc32(v);
}

// An amount of 10 with 25 percent gives 12.5, cut to 12.
int32_t MachineFormulas::applyBonus(int32_t amount, int32_t percent) {
    float f = static_cast<float>(percent) / 100.0f;
    f = 1.0f + f;
    f = f * static_cast<float>(amount);
    return trunc32(f);
}

float MachineFormulas::luckChance(int32_t luckPoints) {
    if (luckPoints <= 0) return 0.0f;
    const float p = static_cast<float>(luckPoints);
    // 100 points give 0.5 and 300 give 0.75. The sum is made in 64 bits because adding 100 near
    // INT32_MAX would overflow.
    const float whole = static_cast<float>(static_cast<int64_t>(luckPoints) + 100);
    return p / whole;
}

const std::vector<std::string>& MachineFormulas::gfText() {
    constexpr int kPrayerCount = 9;
    // The texts "prayer_0".."prayer_8", read again when the text table is.
    static std::vector<std::string> lines;
    static std::size_t generation = 0;
    // The empty test loads the lines on the first call whatever the generation is. A reload
    // refills the same vector, so references to single lines must not be kept across calls.
    if (lines.empty() || generation != GameTexts::generation()) {
        generation = GameTexts::generation();
        lines.clear();
        for (int i = 0; i < kPrayerCount; ++i)
            lines.push_back(GameTexts::get("prayer_" + std::to_string(i), true));
    }
    return lines;
}
