#pragma once
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "ui/GuideCard.h"

class GameController;

// The first-play guide's steps, read from the real state each time: find the crew, upgrade the crystal
// generator, see a pay-out, research a machine, build and place it, recruit a crew member, buy the next
// floor. A step already done (in the record, or passed before) is skipped; the steps passed are kept in
// the settings store ("guide.passed"), never in the save record, so a restart goes on where the player
// was. Within a step the card points at what to tap next (a floor button, the machine, the menu button,
// the button in the open panel). After the last step the card names the cheapest upgrade or purchase the
// wallet covers, or the next one and about when the current income pays for it.
class GuideSteps {
  public:
    static constexpr const char* kPassedKey = "guide.passed";
    enum Step { Crew, Crystal, Payout, Research, Build, Recruit, Floor, Done };
    static const char* stepId(int step);

    // Listens to the wallet (once it exists) for the income the advice reckons with.
    static void listen(const std::shared_ptr<GuideSteps>& self);
    // The card to show now; passing steps are remembered in the store.
    GuideCard::Step current();
    // The step the guide stands at (Done after the last).
    int step() const { return step_; }
    // Whether the step is done in the state as it is.
    static bool doneNow(const GameController& gc, int step);
    // Gold (or diamonds) a second, over the last minutes of play.
    double incomePerSecond(bool diamonds) const;

  private:
    GuideCard::Step card(const GameController& gc, int step);
    GuideCard::Step advice(const GameController& gc);
    void note(bool diamonds, int32_t amount);

    int step_ = Crew;
    int passed_ = -1;  // read from the store on first use
    std::deque<std::pair<double, int32_t>> gold_, diamonds_;
    double since_ = -1;
    const void* listening_ = nullptr;
};
