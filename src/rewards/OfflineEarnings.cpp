/*
 * Turns time away into an offer of gold, iron, diamonds and items. The elapsed seconds, the
 * progress factor and the furnace check are worked out separately and are what compute takes as
 * arguments; it then looks up the caps by tier and turns the float amounts into integers. Nothing
 * here writes to the record.
 */
#include "rewards/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DataUtils.h"
#include "core/MachineType.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"

namespace {
int32_t doubled(int32_t v) {
    return static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(v) * 2, std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t OfflineEarnings::whole(float v) {
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (!(v == v)) return 0;
    // As a float this limit rounds to 2^31, so >= stops every value the cast could not hold.
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

float OfflineEarnings::progressFactor(const SaveDataPo& rec) {
    // Summed in 64 bits so that many large values cannot overflow; empty slots are skipped.
    int64_t exp = 0, levels = 0;
    for (const auto& h : rec.heroPoList)
        if (h) exp += h->exp;
    for (const auto& b : rec.buildPoList)
        if (b) levels += b->level;
    return static_cast<float>(exp) / 500.0f + static_cast<float>(levels);
}

bool OfflineEarnings::hasIronFurnace(const SaveDataPo& rec) {
    for (const auto& b : rec.buildPoList)
        if (b && b->machineType == static_cast<int32_t>(MachineType::m2_铁炉)) return true;
    return false;
}

OfflineEarnings::Tier OfflineEarnings::tier(float c) {
    // Upper bounds are exclusive: a factor of exactly 100 already gets the second tier.
    if (c < 100) return {20, 50000, 2000, 500};
    if (c < 200) return {30, 100000, 5000, 1000};
    if (c < 400) return {40, 200000, 10000, 2000};
    return {50, 400000, 20000, 3000};
}

OfflineEarnings::Offer OfflineEarnings::compute(float c, int32_t seconds, bool furnace,
                                                const std::vector<BagItem>& pool) {
    const float s = static_cast<float>(seconds);
    // With c = 150, 3600 seconds and a furnace: gold 180000 is cut to 100000, iron stays 4500,
    // diamonds 1800 are cut to 1000, and t = 54 items to 30. Doubling then gives 200000, 9000 and
    // 2000.
    float gold = c * s / 3.0f;
    float iron = furnace ? gold / 40.0f : 0.0f;
    float diamonds = gold / 100.0f;
    const Tier cap = tier(c);
    const int32_t t = whole(c * s / 10000.0f);
    // Iron and diamonds come from the gold before its cap.
    const bool goldCapped = gold > static_cast<float>(cap.gold);
    gold = std::min(gold, static_cast<float>(cap.gold));
    iron = std::min(iron, static_cast<float>(cap.iron));
    diamonds = std::min(diamonds, static_cast<float>(cap.diamonds));
    const int32_t count = std::min(cap.items, t);

    Offer o;
    if (t >= 1 && !pool.empty()) {
        const MyI18N& i18n = MyI18N::Instance();
        for (int32_t k = 0; k < count; ++k) {
            // The pool is not reduced by a draw, so the same item can come up repeatedly.
            const BagItem& item = DataUtils::randomEle(pool);
            if (!o.items.empty()) o.names += ",";
            o.names += i18n.getLang("item_name_" + std::to_string(static_cast<int32_t>(item.itemType)));
            o.items.push_back(item);
        }
    }
    o.money = doubled(whole(gold));
    o.diamond = doubled(whole(diamonds));
    o.iron = doubled(whole(iron));
    o.count = doubled(std::max(count, 0));
    o.goldCapped = goldCapped;
    return o;
}

int32_t OfflineEarnings::secondsAway(int32_t savedAt, int32_t now) {
    if (savedAt == 0) return 0;
    const int64_t d = static_cast<int64_t>(now) - savedAt;
    if (d <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}
