/*
 * Fills the controller's crew tables and chatter store, numbers the templates and hands the saved
 * crew records to the arrival spawner.
 */
#include "crew/CrewAssembly.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/HeroDefTables.h"
#include "crew/Liuxy.h"
#include "crew/RandomEventAI.h"
#include "platform/Log.h"

void CrewAssembly::initDef(GameController& gc) {
    // Both loops append, so a second run would enter each definition twice.
    for (const HeroDef& d : HeroDefTables::crewDefs()) gc.HeroDefList.push_back(d);
    for (const HeroDef& d : HeroDefTables::enemyDefs()) gc.EnemyDefList.push_back(d);
}

void CrewAssembly::initLiuxy(GameController& gc) {
    auto liuxy = std::make_shared<Liuxy>();
    liuxy->init();
    // Handed over only after init, so the controller does not get a store still to be filled.
    gc.liuxy = std::move(liuxy);
}

void CrewAssembly::initHeros(GameController&) {
    if (!RandomEventAI::instance) {
        Log::error("initHeros: no arrival spawner in the world; the crew stays ashore");
        return;
    }
    // A copy of the list: spawning never changes it, but a record skipped for a bad index stays as it is.
    const auto& all = DataManager::instance->saveDataPo->heroPoList;
    // At most kMaxCrew records are taken, from the front of the list. The copy holds shared
    // pointers, so the spawner gets the save's own records.
    const std::vector<std::shared_ptr<HeroPo>> records(
        all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), DataManager::kMaxCrew)));
    for (const auto& po : records) RandomEventAI::instance->spawnHero(po);
}

void CrewAssembly::initOthers(GameController& gc) {
    for (std::size_t k = 0; k < gc.HeroPrefabList.size(); ++k)
        gc.HeroPrefabList[k]->idx = static_cast<int32_t>(k);
}
