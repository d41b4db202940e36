/*
 * Listens to the running game and feeds the recorder from two sides. Events bring the wallet's
 * changes: those made inside a command are taken from its result, the others from the gain and
 * cost callbacks, so none is counted twice. The clock brings the rest: frame() notices a new
 * second and second() samples the crew and compares the raid counters with their last values.
 * attach() has to come first, as frame() and flush() do nothing before it.
 */
#include "history/ShipHistory.h"

#include <algorithm>
#include <cmath>

#include "commands/CommandExecutor.h"
#include "core/Boat.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/PaySource.h"
#include "crew/Hero.h"
#include "crew/RandomEventAI.h"
#include "history/CrewActivity.h"
#include "platform/Clock.h"
#include "platform/Host.h"

namespace {
// A frame that skips more game seconds than this (a machine woken from sleep) counts the crew for this
// many: what they did meanwhile is not known.
constexpr int64_t kMostSecondsAFrame = 60;
}  // namespace

ShipHistory::ShipHistory() : recorder_(&Host::tables()) {}

// The callbacks given to the data's actions are not removed here and may outlive this object; the
// flag keeps them from touching it. The command listener does not check the flag, so it is removed
// by its id, which is still -1 if attach() never ran.
ShipHistory::~ShipHistory() {
    *alive_ = false;
    if (listener_ >= 0) CommandExecutor::removeListener(listener_);
}

void ShipHistory::attach(DataManager& data, Boat& boat, RandomEventAI& arrivals) {
    data_ = &data;
    boat_ = &boat;
    arrivals_ = &arrivals;
    // Rounded down so that seconds turn over with the clock's own: attached at 12.7, the first new
    // second comes at 13.0.
    startClock_ = std::floor(Host::clock().realtimeSinceStartup());
    // The calendar is read just once; from here on game time is this key plus the seconds elapsed
    // on the clock.
    startKey_ = DataUtils::getNowSecond();
    lastSecond_ = 0;
    nowKey_ = startKey_;
    // The counters in the save hold earlier raids too. Their present values are the baseline, so
    // only later changes are recorded.
    const auto& achi = data.saveDataPo->AchiDataPo;
    repelled_ = achi.defense_success_count;
    total_ = achi.defense_total_count;
    // A raid already under way is not counted as an arrival.
    raiding_ = arrivals.isFilght;
    recorder_.advanceTo(nowKey_);
    noteWallet();
    std::weak_ptr<bool> alive = alive_;
    const auto gain = [this, alive](int currency) {
        return [this, alive, currency](int32_t before, int32_t after) {
            if (auto a = alive.lock(); a && *a) onGain(currency, before, after);
        };
    };
    const auto cost = [this, alive](int currency) {
        return [this, alive, currency](int32_t before, int32_t after) {
            if (auto a = alive.lock(); a && *a) onCost(currency, before, after);
        };
    };
    data.addMoneyAction.add(gain(HistoryColumns::Gold));
    data.addDiamondAction.add(gain(HistoryColumns::Diamond));
    data.addIronAction.add(gain(HistoryColumns::Iron));
    data.costMoneyAction.add(cost(HistoryColumns::Gold));
    data.costDiamondAction.add(cost(HistoryColumns::Diamond));
    data.costIronAction.add(cost(HistoryColumns::Iron));
    listener_ = CommandExecutor::addListener(
        [this](const Command& command, const CommandResult& result) { onCommand(command, result); });
}

void ShipHistory::noteWallet() {
    if (!data_ || !data_->saveDataPo) return;
    const SaveDataPo& r = *data_->saveDataPo;
    recorder_.setWallet(r.money, r.diamond, r.iron);
}

void ShipHistory::onGain(int currency, int32_t before, int32_t after) {
    // A command's change is counted from its result, by the command's own source.
    if (CommandExecutor::running() || after <= before) return;
    const int32_t kind = PaySource::current();
    // Machine kinds 0 to 8 serve directly as income sources, being the first values of Source.
    // Anything else, such as a negative kind, goes to OtherIncome.
    const int source = kind >= 0 && kind < HistoryColumns::kMachineSources ? kind : HistoryColumns::OtherIncome;
    recorder_.add(HistoryColumns::income(source, currency), int64_t(after) - before);
    noteWallet();
}

void ShipHistory::onCost(int currency, int32_t before, int32_t after) {
    if (CommandExecutor::running() || after >= before) return;
    recorder_.add(HistoryColumns::spending(HistoryColumns::OtherSpend, currency), int64_t(before) - after);
    noteWallet();
}

void ShipHistory::onCommand(const Command& command, const CommandResult& result) {
    // A failed command leaves no trace, not even in the number of commands.
    if (!result.ok) return;
    recorder_.add(HistoryColumns::kCommands, 1);
    const std::string name = command.name();
    const int64_t change[3] = {result.gold, result.diamond, result.iron};
    // The sign decides per currency, so one command can be both: +50 gold and -3 diamonds add 50
    // to its income source and 3 to its spending kind.
    for (int c = 0; c < HistoryColumns::kCurrencies; ++c) {
        if (change[c] > 0) recorder_.add(HistoryColumns::income(HistoryColumns::sourceOfCommand(name), c), change[c]);
        if (change[c] < 0) recorder_.add(HistoryColumns::spending(HistoryColumns::spendOfCommand(name), c), -change[c]);
    }
    noteWallet();
}

void ShipHistory::frame() {
    if (!data_) return;
    const int64_t s = static_cast<int64_t>(std::floor(Host::clock().realtimeSinceStartup() - startClock_));
    if (s <= lastSecond_) return;
    const int64_t passed = s - lastSecond_;
    lastSecond_ = s;
    // Time moves on by the full gap although the crew is counted for less: after a jump of 500
    // seconds the key advances by 500 and the crew gets 60.
    nowKey_ = startKey_ + s;
    second(std::min(passed, kMostSecondsAFrame));
}

void ShipHistory::second(int64_t seconds) {
    // The crew's activities of the second that ended, then the raids' turns, then the clock moves on
    // (a new minute closes the open one with all of it).
    for (const Hero* h : boat_->HeroList) {
        const HistoryColumns::Activity a = CrewActivity::of(*h);
        recorder_.add(HistoryColumns::crew(a), seconds);
        const bool out = a == HistoryColumns::KnockedOut;
        const auto it = std::find(knockedOut_.begin(), knockedOut_.end(), h);
        // The list holds those already counted, so a knockout lasting many seconds counts once;
        // getting up takes the hero off it, and the next knockout counts again.
        if (out && it == knockedOut_.end()) {
            knockedOut_.push_back(h);
            recorder_.add(HistoryColumns::raid(HistoryColumns::CrewKnockedOut), 1);
        } else if (!out && it != knockedOut_.end()) {
            knockedOut_.erase(it);
        }
    }
    // Heroes that left the boat must go too, or a new one created at the same address would pass
    // for already counted.
    std::erase_if(knockedOut_, [this](const Hero* h) {
        return std::find(boat_->HeroList.begin(), boat_->HeroList.end(), h) == boat_->HeroList.end();
    });
    if (arrivals_->isFilght && !raiding_) recorder_.add(HistoryColumns::raid(HistoryColumns::Arrived), 1);
    raiding_ = arrivals_->isFilght;
    const auto& achi = data_->saveDataPo->AchiDataPo;
    const int32_t won = achi.defense_success_count - repelled_;
    const int32_t ended = achi.defense_total_count - total_;
    if (won > 0) recorder_.add(HistoryColumns::raid(HistoryColumns::Repelled), won);
    // The total includes the raids won: if it grew by 3 and the wins by 1, the other 2 ran off.
    if (ended > won) recorder_.add(HistoryColumns::raid(HistoryColumns::RanOff), ended - won);
    repelled_ = achi.defense_success_count;
    total_ = achi.defense_total_count;
    noteWallet();
    recorder_.advanceTo(nowKey_);
}

void ShipHistory::flush() {
    if (!data_) return;
    noteWallet();
    recorder_.flush();
}
