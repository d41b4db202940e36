/*
 * Works out what one machine can earn and how soon the ship can pay for its next purchase. of() is
 * theoretical, built from the formulas and the work time, while ship() uses the income actually
 * recorded in the last hour. The two do not feed each other, and both only read the game's state.
 */
#include "history/YieldBreakdown.h"

#include <algorithm>
#include <cmath>

#include "commands/BuyFloorCommand.h"
#include "commands/WorldRefs.h"
#include <array>
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/MachineType.h"
#include "history/HistoryRecorder.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "machines/MachineUtils.h"

YieldBreakdown::MachineYield YieldBreakdown::of(const Machine& m) {
    MachineYield y;
    y.kind = static_cast<int32_t>(m.machineType);
    y.level = m.level();
    WorldRefs::place(m, y.floor, y.index);
    const GameController* gc = GameController::instance;
    // Without a running GameController the yield is shown without bonuses.
    y.bonusPercent[0] = gc ? gc->m1 : 0;
    y.bonusPercent[1] = gc ? gc->m2 : 0;
    y.bonusPercent[2] = gc ? gc->m3 : 0;
    if (m.machineType == MachineType::m1_水晶) {
        y.pays = true;
        y.base[0] = MachineFormulas::crystalGold(y.level);
        y.base[1] = MachineFormulas::crystalDiamond(y.level);
    } else if (m.machineType == MachineType::m2_铁炉) {
        y.pays = true;
        y.base[2] = MachineFormulas::ironAmount(y.level);
    }
    // The bonus is applied to the whole base amount first and the factor multiplies the result; a
    // currency the machine does not pay stays at 0.
    for (int c = 0; c < 3; ++c)
        y.perJob[c] = y.base[c] > 0 ? MachineFormulas::applyBonus(static_cast<int32_t>(y.base[c]), y.bonusPercent[c]) * y.vipFactor : 0;
    y.workSeconds = MachineUtils::calcSecond(m);
    y.places = m.maxWorker;
    // Assumes every place is taken without a pause: 10 per job, 2 places and 30 seconds of work
    // give 10 * 2 * 3600 / 30 = 2400 an hour. A work time of zero is left out, as it would divide
    // by zero.
    if (y.workSeconds > 0)
        for (int c = 0; c < 3; ++c) y.perHour[c] = static_cast<double>(y.perJob[c]) * y.places * 3600.0 / y.workSeconds;
    return y;
}

YieldBreakdown::Ship YieldBreakdown::ship(const HistoryRecorder& h, int64_t now) {
    Ship s;
    // The last hour: the minutes since an hour ago and the open one.
    int64_t sum[3] = {0, 0, 0};
    for (const HistorySample& m : h.samples(HistoryRecorder::Minutes))
        if (m.start >= now - 3600)
            for (int c = 0; c < 3; ++c) sum[c] += m.incomeOf(c);
    if (h.started())
        for (int c = 0; c < 3; ++c) sum[c] += h.open().incomeOf(c);
    // The sum over an hour is already the hourly rate. It covers all income sources, not only
    // machines.
    for (int c = 0; c < 3; ++c) s.perHour[c] = static_cast<double>(sum[c]);
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->saveDataPo) return s;
    const SaveDataPo& rec = *dm->saveDataPo;
    const int64_t wallet[3] = {rec.money, rec.diamond, rec.iron};
    // The purchases in view: every placed machine's upgrade and the next floor; the soonest at this rate.
    std::vector<std::array<int64_t, 3>> prices;
    for (int f = 0; f <= BuyFloorCommand::kTopFloor; ++f)
        for (int i = 0;; ++i) {
            const Machine* m = WorldRefs::machine(f, i);
            // The first index without a machine ends the floor.
            if (!m) break;
            int32_t g = 0, d = 0, iron = 0;
            MachineUtils::upNeed(*m, g, d, iron);
            prices.push_back({g, d, iron});
        }
    if (rec.boatMaxFloor <= BuyFloorCommand::kTopFloor) {
        const BuyFloorCommand::Price p = BuyFloorCommand::price(rec.boatMaxFloor);
        prices.push_back({p.money, p.diamond, p.iron});
    }
    double best = -1;
    for (const auto& p : prices) {
        // Currencies are earned side by side, so the slowest one sets the wait: 600 gold short at
        // 1200 an hour takes 1800 seconds, 10 iron short at 5 an hour takes 7200, and the wait is
        // 7200.
        double wait = 0;
        bool can = true;
        for (int c = 0; c < 3; ++c) {
            const int64_t short_ = p[c] - wallet[c];
            if (short_ <= 0) continue;
            if (s.perHour[c] <= 0) {
                can = false;
                break;
            }
            wait = std::max(wait, static_cast<double>(short_) / s.perHour[c] * 3600.0);
        }
        // Set even for a price out of reach, so that "nothing to buy" and "no income for it" can
        // be told apart.
        s.anything = true;
        if (!can) continue;
        if (best < 0 || wait < best) {
            best = wait;
            for (int c = 0; c < 3; ++c) s.price[c] = p[c];
        }
    }
    if (best >= 0) {
        s.reachable = true;
        s.seconds = best;
        // The wait is exactly 0 only if no currency was short, so comparing a double for equality
        // works here.
        s.affordable = best == 0;
    }
    return s;
}
