#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BagItem.h"

struct SaveDataPo;

// What a player earns while away: gold c * s / 3 (c the progress factor, s seconds away), iron a fortieth
// of it with an iron furnace aboard, diamonds a hundredth, capped by the tier of c, and c * s / 10000 items
// (capped too) drawn from the base items. Amounts and the item count are doubled for VIP (every player);
// the drawn list is not.
class OfflineEarnings {
  public:
    // Time away below this many seconds earns nothing.
    static constexpr int32_t kMinSeconds = 240;

    struct Tier {
        int32_t items, gold, iron, diamonds;
    };
    struct Offer {
        int32_t money = 0, diamond = 0, iron = 0;  // doubled
        int32_t count = 0;                         // doubled; nothing reads it
        std::vector<BagItem> items;                // as drawn, not doubled
        std::string names;                         // their display names joined by ","
        bool goldCapped = false;                   // the gold for the time away was more than its cap
    };

    // Total crew experience / 500 + total machine level, in single precision.
    static float progressFactor(const SaveDataPo& rec);
    static bool hasIronFurnace(const SaveDataPo& rec);
    static Tier tier(float c);
    // The offer for `seconds` away; draws the items from `pool` with the game's random source.
    static Offer compute(float c, int32_t seconds, bool furnace, const std::vector<BagItem>& pool);
    // An amount without its fraction, stopping at the 32-bit limits instead of overflowing (0 for NaN).
    static int32_t whole(float v);
    // Seconds away from a record last saved at `savedAt` (seconds since 2020) to `now`. A record never
    // saved (0) and a clock set back before the save both count as no time away.
    static int32_t secondsAway(int32_t savedAt, int32_t now);
};
