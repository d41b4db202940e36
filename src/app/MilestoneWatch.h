#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class DataManager;

// When a balance run reached each milestone, in game seconds since the run began: the first pay-out of a
// machine, the first research, the first machine built, floors 2 to 5 bought, 5, 10 and 20 crew, 10
// machines. Milestones already reached at the start count at 0.
class MilestoneWatch {
  public:
    MilestoneWatch();
    ~MilestoneWatch();
    MilestoneWatch(const MilestoneWatch&) = delete;
    MilestoneWatch& operator=(const MilestoneWatch&) = delete;

    // The record has loaded; `at` is the run's time now.
    void start(DataManager& data, double at);
    // Checks the record; `at` is the run's time.
    void check(double at);
    // The run's time now, for the events between checks (every frame).
    void at(double t) { now_ = t; }

    // {"first_payout_s": 12.3 or null, ...} in a fixed order.
    nlohmann::ordered_json toJson() const;
    static const std::vector<std::string>& keys();

  private:
    void reach(std::size_t which, double at);
    std::vector<std::optional<double>> when_;
    double now_ = 0;
    int listener_ = -1;
};
