#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SaveDataPo.h"
#include "history/HistorySample.h"
#include "platform/Clock.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/MemoryTableStore.h"
#include "platform/Random.h"

class BalanceStrategy;
class GameSession;
class MilestoneWatch;
class WorldAssembly;

// One headless balance run of `starboat report`: a game in memory (record and history, nothing stored),
// played by a strategy for a number of days in 0.02 s frames, the same rules and steps as any headless
// run, with nothing drawn, no sound and no floating texts. The same setup gives the same summary.
class BalanceRun {
  public:
    struct Setup {
        double days = 7;
        uint64_t seed = 1;
        std::string strategy = "idle";  // idle, greedy, or script (with scriptText)
        std::string scriptText, scriptName;
        std::shared_ptr<SaveDataPo> record;  // null: a new game
        std::string from;                    // where the record came from, for the summary
        std::string now = "2024-05-06 08:00:00";
        std::string deviceId = "report-device-0001";
    };

    explicit BalanceRun(Setup setup);
    ~BalanceRun();
    BalanceRun(const BalanceRun&) = delete;
    BalanceRun& operator=(const BalanceRun&) = delete;

    // Plays the whole run; false with the reason (a script that failed, world data unusable).
    bool run(std::string& error);

    // {"version", "strategy", "seed", "days", "from", <strategy>: {"milestones", "longest_unaffordable_s",
    //  "income_per_hour_by_day", "final_wallet", "final"}}
    const nlohmann::ordered_json& summary() const { return summary_; }
    // The run's history by the hour (by the day past 90 days), times in seconds since the run began.
    const std::vector<HistorySample>& history() const { return history_; }
    int64_t historyStretch() const { return stretch_; }
    // Frames played.
    int64_t frames() const { return frames_; }

  private:
    bool build(std::string& error);
    void step();
    void finish();

    Setup setup_;
    SimulatedClock clock_;
    Random random_;
    MemoryKeyValueStore store_;
    MemoryTableStore tables_;
    std::unique_ptr<MilestoneWatch> watch_;
    std::unique_ptr<BalanceStrategy> strategy_;
    // The world goes before the watch and the strategy that listen to it.
    std::unique_ptr<WorldAssembly> assembly_;
    std::unique_ptr<GameSession> session_;
    nlohmann::ordered_json summary_;
    std::vector<HistorySample> history_;
    int64_t stretch_ = 3600;
    int64_t frames_ = 0;
    double start_ = 0;
    double nextMinute_ = 0;
    double nextCheck_ = 0;
    int64_t dryMinutes_ = 0, longestDry_ = 0;
    int64_t startKey_ = 0;
};
