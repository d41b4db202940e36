/*
 * Prices and rolls research attempts from a table of terms per machine kind and the counters in
 * the save record. pay only calculates, taking a missing record as all zeros; attempt looks the
 * record up, charges, draws, updates the counters and saves. Successes move a kind on to higher
 * prices and lower base rates, while failures in a row raise its rate. Records sit in a growing
 * list, so they are looked up when needed and not kept.
 */
#include "machines/Research.h"

#include <algorithm>

#include "core/BuildPanelPo.h"
#include "core/Counter.h"
#include "core/DataManager.h"
#include "core/MachineType.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "rewards/AchiProgress.h"

namespace {
// Per kind: gold price base and step while successes <= limit, diamond price base and step afterwards,
// the offset into the rate table and the bonus per failure.
struct Terms {
    bool researchable;
    int32_t goldBase, goldStep, limit, diamondBase, diamondStep, offset, failBonus;
};

// The row number is the machine type counted from 0, so rows must keep their order. termsOf
// returns null outside the table.
constexpr Terms kTerms[] = {
    {true, 5000, 10000, 3, 100, 100, 2, 10},   // crystal generator
    {true, 5000, 10000, 2, 200, 100, 1, 10},   // iron furnace
    {true, 1000, 4000, 9, 20, 80, 0, 15},      // bed
    {true, 2000, 5000, 2, 100, 200, 3, 8},     // training room
    {true, 50000, 5000, 4, 500, 200, 4, 12},   // library
    {true, 10000, 15000, 2, 100, 150, 3, 15},  // research institute
    {true, 3000, 30000, 4, 250, 200, 1, 14},   // space net
    {false, 0, 0, 0, 0, 0, 0, 0},              // magic circle
    {true, 40000, 40000, 2, 200, 500, 5, 14},  // offering table
};
constexpr int kKinds = static_cast<int>(sizeof kTerms / sizeof kTerms[0]);

const Terms* termsOf(int32_t machineType) {
    return machineType >= 0 && machineType < kKinds ? &kTerms[machineType] : nullptr;
}

// Prices and rates in 64 bits, held to the 32-bit range, so a record with absurd counters stays defined.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

const std::array<int32_t, Research::kRatios>& Research::SuccessRatioDef() {
    static const std::array<int32_t, kRatios> table = {75, 60, 50, 40, 30, 25, 20, 18, 16, 15, 14, 13, 12, 11,
                                                       10, 10, 9,  9,  8,  8,  7,  7,  7,  6,  6,  6,  5};
    return table;
}

bool Research::researchable(int32_t machineType) {
    const Terms* t = termsOf(machineType);
    return t && t->researchable;
}

// A crystal generator without a record costs 5000 gold at 50 percent (table index 2). With 3
// successes it costs 5000 + 10000 * 3 = 35000 gold, as the limit is inclusive; with 4 it costs 100
// + 100 * 4 = 500 diamonds.
ResearchPrice Research::pay(int32_t machineType, const BuildPanelPo* record) {
    const int64_t s = record ? record->successCount : 0;
    const int64_t f = record ? record->failCount : 0;
    ResearchPrice p;
    const Terms* t = termsOf(machineType);
    const int64_t offset = t ? t->offset : 0;
    // The offering table's offset 5 plus 22 successes gives 27, one past the end, so it is held at
    // 26 and the rate stays at 5.
    const int64_t index = std::clamp<int64_t>(offset + s, 0, kRatios - 1);
    // Not capped at 100: a first bed after two failures reads 75 + 15 * 2 = 105, which every draw
    // meets. Kinds that cannot be researched get a rate too, so callers must go by type.
    p.successRatio = clamp32(SuccessRatioDef()[static_cast<std::size_t>(index)] + (t ? t->failBonus : 0) * f);
    if (!t || !t->researchable) return p;
    if (s <= t->limit) {
        p.type = 1;
        p.money = clamp32(t->goldBase + t->goldStep * s);
    } else {
        p.type = 2;
        p.diamond = clamp32(t->diamondBase + t->diamondStep * s);
    }
    return p;
}

// The pointer is good only until the list grows, which ensureRecord can cause.
BuildPanelPo* Research::recordOf(int32_t machineType) {
    if (!DataManager::instance) return nullptr;
    for (BuildPanelPo& po : DataManager::instance->saveDataPo->buildPanelPoList)
        if (po.machineType == machineType) return &po;
    return nullptr;
}

BuildPanelPo& Research::ensureRecord(int32_t machineType) {
    if (BuildPanelPo* po = recordOf(machineType)) return *po;
    auto& list = DataManager::instance->saveDataPo->buildPanelPoList;
    BuildPanelPo po;
    po.machineType = machineType;
    list.push_back(po);
    return list.back();
}

Research::Outcome Research::attempt(int32_t machineType) {
    // Calculated before ensureRecord, so a refused payment leaves no new record behind.
    const ResearchPrice price = pay(machineType, recordOf(machineType));
    if (price.type == 0) return Outcome::NotResearchable;
    DataManager& dm = *DataManager::instance;
    const bool paid = price.type == 2 ? dm.CostDiamond(price.diamond) : dm.CostMoney(price.money);
    if (!paid) return Outcome::ShortBalance;
    BuildPanelPo& po = ensureRecord(machineType);
    Counter::add(po.totalYanjiuCount, 1);
    const int32_t draw = Host::random().range(1, 101);
    const bool success = draw <= price.successRatio;
    if (success) {
        // haveCount is the stock to build from, while successCount drives price and rate.
        // failCount restarts after a success; totalFailCount does not.
        Counter::add(po.haveCount, 1);
        Counter::add(po.successCount, 1);
        po.failCount = 0;
    } else {
        Counter::add(po.failCount, 1);
        Counter::add(po.totalFailCount, 1);
    }
    if (Trace::on())
        Trace::emit(
            "research",
            {{"kind", machineType}, {"draw", draw}, {"rate", price.successRatio}, {"success", success}});
    if (success) AchiProgress::addAchiByType(AchiType::Yanjiu研究, 1);
    // Saved after the counters are updated, on success and failure alike, so the result of a draw
    // is kept along with its cost.
    dm.saveData();
    return success ? Outcome::Succeeded : Outcome::Failed;
}
