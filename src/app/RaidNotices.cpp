/*
 * Turns changes in the raid's state into notices for a player who is away. current() reads the
 * state from the game's singletons, and observe() compares it with the state of the previous call,
 * so it must see the states in order.
 */
#include "app/RaidNotices.h"

#include "core/AchiDataPo.h"
#include "core/Boat.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/MyI18N.h"
#include "core/SaveDataPo.h"
#include "crew/RandomEventAI.h"

RaidNotices::State RaidNotices::current() {
    State s;
    const RandomEventAI* ai = RandomEventAI::instance;
    const GameController* gc = GameController::instance;
    const DataManager* dm = DataManager::instance;
    if (!ai || !gc || !gc->boat || !dm || !dm->saveDataPo) return s;
    s.raid = ai->isFilght;
    s.raiders = static_cast<int32_t>(gc->boat->EnemyList.size());
    s.beaten = dm->saveDataPo->AchiDataPo.defense_success_count;
    return s;
}

std::optional<RaidNotices::Notice> RaidNotices::observe(const State& now, bool away,
                                                       const std::function<bool()>& on) {
    const State before = last_;
    const bool first = !seen_;
    // The new state is stored before any return, so a change that is not sent, because the player
    // is present or the setting is off, is used up and not announced later.
    last_ = now;
    seen_ = true;
    // A raid already under way when watching begins was not news to anyone.
    if (first || now.raid == before.raid) return std::nullopt;
    Notice n;
    if (now.raid) {
        n = {MyI18N::Lang("notify_boarding"), MyI18N::Lang("notify_boarding_body", std::to_string(now.raiders))};
    } else if (now.beaten > before.beaten) {
        n = {MyI18N::Lang("notify_won"), MyI18N::Lang("notify_won_body")};
    } else {
        n = {MyI18N::Lang("notify_left"), MyI18N::Lang("notify_left_body")};
    }
    if (!away || !on || !on()) return std::nullopt;
    if (sink_) sink_(n);
    return n;
}
