#include "rewards/AchiProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Counter.h"
#include "core/DataManager.h"
#include "platform/Trace.h"

AchiPo& AchiProgress::addAchiByType(AchiType type, int32_t data) {
    AchiPo& po = getOrMake(type);
    // The counter only grows; it stops at the 32-bit limit instead of wrapping.
    Counter::add(po.dataCount, data);
    if (Trace::on())
        Trace::emit("addAchiByType",
                    {{"type", static_cast<int32_t>(type)}, {"data", data}, {"dataCount", po.dataCount}});
    DataManager::instance->markDirty();
    return po;
}

AchiPo* AchiProgress::getAchiByType(AchiType type) {
    auto& list = DataManager::instance->saveDataPo->AchiPoList;
    const std::size_t live = std::min(list.size(), DataManager::kMaxAchievements);
    for (std::size_t k = 0; k < live; ++k)
        if (list[k].achiType == static_cast<int32_t>(type)) return &list[k];
    return nullptr;
}

AchiPo& AchiProgress::getOrMake(AchiType type) {
    if (AchiPo* po = getAchiByType(type)) return *po;
    auto& list = DataManager::instance->saveDataPo->AchiPoList;
    AchiPo fresh;
    fresh.achiType = static_cast<int32_t>(type);
    // A list already past its limit takes the new record in front, where it is found again.
    if (list.size() >= DataManager::kMaxAchievements) {
        list.insert(list.begin(), fresh);
        return list.front();
    }
    list.push_back(fresh);
    return list.back();
}

void AchiProgress::calcSection(const AchiDef& def, const AchiPo& po, int32_t& needData) {
    // The level in 64 bits: a record claimed 2147483647 times works on level 2^31, not on a wrapped one.
    const int64_t n = static_cast<int64_t>(po.gainCount) + 1;
    // The first two terms in single precision, the power term and the sum in double. A definition
    // without a power term has none: 0 * 2^n would be NaN once 2^n is past the double range (n >= 1024).
    const float linear = def.b + def.a * static_cast<float>(n);
    double target = static_cast<double>(linear);
    if (def.mi != 0) target += static_cast<double>(def.mi) * std::pow(2.0, static_cast<double>(n));
    if (std::isnan(target) || target >= 2147483648.0)
        needData = std::numeric_limits<int32_t>::max();
    else if (target <= -2147483649.0)
        needData = std::numeric_limits<int32_t>::min();
    else
        needData = static_cast<int32_t>(target);
}
