#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BalanceStrategy.h"

class RecruitPool;

// Each minute buys the cheapest affordable step that raises income: an upgrade of a machine that earns
// (crystal generator, iron furnace, magic circle), a research of such a kind (then its build, from
// stock, onto the first floor with room), a bed when the crew has fewer than one per two, the next floor, a recruit while the earning machines have free places. Prices are compared
// as gold, a diamond counted as kDiamondGold and an iron as kIronGold. Building is free once the kind is
// in stock, so a machine in stock is always built first.
class GreedyStrategy : public BalanceStrategy {
  public:
    static constexpr int64_t kDiamondGold = 20;
    static constexpr int64_t kIronGold = 5;
    // Machines placed on one floor, on a grid inside its build box.
    static constexpr int kPerFloor = 12;

    GreedyStrategy();
    ~GreedyStrategy() override;
    const char* name() const override { return "greedy"; }
    void start() override;
    void minute() override;

    struct Step {
        std::string what;  // for the log of a run: "upgrade 1/0", "research 0", "floor", "recruit 2"
        int64_t price = 0;  // in gold
        bool affordable = false;
        std::function<bool()> buy;
    };
    // The steps open now, cheapest first. With `drawCandidates` an empty recruitment offer is drawn first,
    // as opening the recruitment panel does; without, nothing changes (a check of what is affordable).
    static std::vector<Step> steps(bool drawCandidates = false);

  private:
    bool buildFromStock();
    std::unique_ptr<RecruitPool> pool_;
};
