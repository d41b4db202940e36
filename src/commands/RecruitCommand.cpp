/*
 * Hires a candidate: takes the price, spawns a crew member from the candidate's record, adds that
 * record to the save and replaces the whole pool. The same slot is read in query() and again in
 * execute(), so the pool must not change in between.
 */
#include "commands/RecruitCommand.h"

#include "commands/Balance.h"
#include "commands/RecruitPool.h"
#include "commands/WorldRefs.h"
#include "core/DataManager.h"
#include "crew/Hero.h"
#include "crew/RandomEventAI.h"
#include "rewards/AchiProgress.h"

// Lists one entry per slot, with null for an empty one, so array position 0 is slot 1. Without a
// pool the array is empty.
nlohmann::ordered_json RecruitCommand::describeCandidates() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const RecruitPool* pool = RecruitPool::instance;
    for (int k = 1; pool && k <= RecruitPool::kSlots; ++k) {
        const Hero* h = pool->candidate(k);
        if (h)
            list.push_back({{"hero", h->idx}, {"level", h->level}, {"price", h->zhaomuMoney}});
        else
            list.push_back(nullptr);
    }
    return list;
}

CommandCheck RecruitCommand::query() const {
    const RecruitPool* pool = RecruitPool::instance;
    if (!pool) return CommandCheck::no(CommandReason::NoTarget);
    const Hero* h = pool->candidate(slot_);
    if (!h) return CommandCheck::no(CommandReason::NoSelection);
    return Balance::coversGold(h->zhaomuMoney) ? CommandCheck::yes() : CommandCheck::no(CommandReason::ShortBalance);
}

CommandResult RecruitCommand::execute() {
    RecruitPool& pool = *RecruitPool::instance;
    Hero& chosen = *pool.candidate(slot_);
    DataManager& dm = *DataManager::instance;
    // The payment comes first, so a failed one leaves the crew, the save and the pool as they
    // were.
    if (!dm.CostMoney(chosen.zhaomuMoney)) return CommandResult::refused(CommandReason::ShortBalance);
    // The record and level are taken now because pool.clear() destroys the candidate below; the
    // shared pointer keeps the record alive.
    std::shared_ptr<HeroPo> record = chosen.heroPo;
    const int32_t level = chosen.level;
    // Without a spawner the record still joins the save, and the result gives "crew" as -1.
    Hero* joined = RandomEventAI::instance ? RandomEventAI::instance->spawnHero(record) : nullptr;
    dm.saveDataPo->heroPoList.push_back(record);
    AchiProgress::addAchiByType(AchiType::HaveHeros, 1);
    dm.saveData();
    pool.clear();
    // The new record is already in the list, so a crew that grew from 4 to 5 draws on the terms
    // for 5.
    pool.refill(static_cast<int32_t>(dm.saveDataPo->heroPoList.size()));
    return CommandResult::done({{"crew", joined ? WorldRefs::crewIndex(*joined) : -1},
                                {"level", level},
                                {"candidates", describeCandidates()}});
}
