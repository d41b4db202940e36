#pragma once
#include <cstdint>
#include <string>
#include <vector>

class HistoryRecorder;
class Machine;

// Where a number comes from, for the statistics panel: a machine's pay-out (its base yield at its
// level, the ship-wide bonuses on its kind, VIP doubling, per job and per hour at full staffing), and the
// ship's income per hour now with the time until the next affordable purchase at that rate.
class YieldBreakdown {
  public:
    struct MachineYield {
        int32_t kind = 0, level = 1, floor = -1, index = -1;
        bool pays = false;                     // a crystal generator or iron furnace
        int64_t base[3] = {0, 0, 0};           // per job before bonuses (gold, diamonds, iron)
        int32_t bonusPercent[3] = {0, 0, 0};   // the ship-wide bonus on each (magic circles, offering tables)
        int32_t vipFactor = 1;                 // VIP doubles sign-in and offline earnings, not pay-outs
        int64_t perJob[3] = {0, 0, 0};         // as paid
        float workSeconds = 0;
        int32_t places = 0;
        double perHour[3] = {0, 0, 0};         // every place busy, walking left out
    };
    static MachineYield of(const Machine& machine);

    struct Ship {
        double perHour[3] = {0, 0, 0};  // income in the last hour of the history
        bool anything = false;           // a purchase is in view (an upgrade, the next floor)
        bool affordable = false;         // it can be paid now
        bool reachable = false;          // the income covers it in time
        double seconds = 0;              // until it can be paid at that rate
        int64_t price[3] = {0, 0, 0};
    };
    static Ship ship(const HistoryRecorder& history, int64_t now);
};
