/*
 * Creates crew members, candidates and enemies from templates and runs the raids. On its timer,
 * update() rolls for a raid; enemyEventUpdate() sizes it from the number of raids beaten and fills
 * the boat's EnemyList. While isFilght is set, update() watches that list and ends the raid when
 * it is empty or has lasted too long. The random spawns share makeRandom() and bindHero(), while
 * stored crew are rebuilt around their existing record. Each spawn function then decides which
 * lists the new hero joins and whether the save is touched.
 */
#include "crew/RandomEventAI.h"

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/Counter.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshAgent.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/World.h"

RandomEventAI::RandomEventAI() {}
RandomEventAI::RandomEventAI(const RandomEventAI& o)
    : ComponentBase<RandomEventAI>(o), SingleInstance<RandomEventAI>(o) {}
RandomEventAI::~RandomEventAI() {}

namespace {
Random& rng() {
    return Host::random();
}

// Reads the record and the level, so it must be called after the hero is bound and its traceName
// is set.
void traceSpawn(const char* event, const Hero& h) {
    if (Trace::on())
        Trace::emit(event, {{"hero", h.traceName},
                            {"prefabIdx", h.heroPo->prefabIdx},
                            {"defIdx", h.heroPo->defIdx},
                            {"exp", h.heroPo->exp},
                            {"level", h.level}});
}

template <class T>
bool inRange(int32_t i, const std::vector<T>& list) {
    return i >= 0 && i < static_cast<int32_t>(list.size());
}
}  // namespace

// Rows are ordered from the highest threshold down and the first match wins, so a new row must
// keep that order. With s = 45 the scan stops at the row for 40 and gives 4 and 8, which means 4
// to 7 enemies because the upper bound is exclusive.
void RandomEventAI::raidSize(int32_t s, int32_t& min, int32_t& max) {
    struct Row {
        int32_t from, min, max;
    };
    static constexpr Row rows[] = {{400, 10, 40}, {300, 8, 20}, {250, 6, 14}, {150, 6, 12},
                                   {100, 5, 10},  {70, 5, 9},   {40, 4, 8},   {30, 4, 7},
                                   {20, 4, 6},    {10, 3, 5},   {5, 2, 4},    {0, 1, 3}};
    for (const Row& r : rows) {
        if (s >= r.from) {
            min = r.min;
            max = r.max;
            return;
        }
    }
    // Only a negative count gets here, since the last row accepts 0 and above; it is treated like
    // 0.
    min = 1;
    max = 3;
}

void RandomEventAI::update() {
    const double now = Time::realtimeSinceStartup();
    if (now - heroTime > 15) heroTime = now;
    // The timer is reset before the roll, so a failed roll waits another full kRaidTimer, while a
    // successful one can push enemyTime further ahead.
    if (now - enemyTime > kRaidTimer) {
        enemyTime = now;
        enemyEventUpdate();
    }
    if (!isFilght) return;
    auto& enemies = GameController::get().boat->EnemyList;
    AchiDataPo& achi = DataManager::instance->saveDataPo->AchiDataPo;
    // An empty list during a raid counts as a victory: both counters rise. A retreat below raises
    // only the total, and since raidSize() reads the success counter, just the beaten raids make
    // later ones larger.
    if (enemies.empty()) {
        isFilght = false;
        Counter::add(achi.defense_success_count, 1);
        Counter::add(achi.defense_total_count, 1);
        if (Trace::on())
            Trace::emit("raidEnd", {{"result", "beaten"},
                                    {"defense_success_count", achi.defense_success_count},
                                    {"defense_total_count", achi.defense_total_count}});
    } else if (now - flightTime > kRaidLength) {
        isFilght = false;
        Counter::add(achi.defense_total_count, 1);
        // The loop walks a copy, so it stays valid even if runOff() changes EnemyList. The copy
        // also supplies the number of enemies left for the trace after the list has been cleared.
        const auto leaving = enemies;
        for (Hero* e : leaving) {
            if (Trace::on()) Trace::emit("runOff", {{"hero", e->traceName}});
            e->runOff();
        }
        enemies.clear();
        if (Trace::on())
            Trace::emit("raidEnd", {{"result", "retreated"},
                                    {"left", leaving.size()},
                                    {"defense_success_count", achi.defense_success_count},
                                    {"defense_total_count", achi.defense_total_count}});
    }
}

void RandomEventAI::enemyEventUpdate() {
    if (rng().value() > kRaidChance) return;
    const int32_t s = DataManager::instance->saveDataPo->AchiDataPo.defense_success_count;
    int32_t min = 1, max = 3;
    raidSize(s, min, max);
    // The upper bound is exclusive, so the starting values 1 and 3 mean one or two enemies.
    const int32_t n = rng().range(min, max);
    nlohmann::ordered_json exps = nlohmann::ordered_json::array();
    for (int32_t i = 0; i < n; ++i) {
        const float f = rng().range(0.6f, 1.5f);
        // Experience grows with the raids beaten: with s = 10, the factor of 0.6 to 1.5 gives
        // roughly 600 to 1500. With s = 0 every enemy gets 0. The conversion to an integer drops
        // the fraction.
        const int32_t exp = static_cast<int32_t>(static_cast<float>(s) * 100.0f * f);
        exps.push_back(exp);
        spawnEnemy(exp);
    }
    isFilght = true;
    // update() has just set enemyTime to the current time, so this moves it into the future. A
    // raid begun at 1000 sets it to 1300, and the next roll comes after 1330. The raid itself
    // retreats after 1120, so two raids started by the timer do not overlap.
    enemyTime += kRaidPause;
    flightTime = Time::realtimeSinceStartup();
    if (Trace::on()) Trace::emit("raidStart", {{"count", n}, {"experiences", exps}});
}

// Picks a random point between the two corners of the box on floor 0; the corners are offsets, so
// the floor's own position is added. Without a boat or that floor the result is the origin.
glm::vec3 RandomEventAI::spawnPosition() const {
    BoatFloor* f = GameController::get().boat ? GameController::get().boat->floorAt(0) : nullptr;
    if (!f) return glm::vec3(0);
    return DataUtils::randomPos(f->buildBoxPos1, f->buildBoxPos2) + f->gameObject().position();
}

// Changes just the first skinned renderer found under the hero's first child. An index outside the
// list, a missing child or no skinned renderer leaves the look as it was.
void RandomEventAI::applyMaterial(Hero& hero, int32_t materialDefIdx) {
    const auto& list = GameController::get().materialDefList;
    if (!inRange(materialDefIdx, list)) return;
    GameObject* first = hero.gameObject().child(0);
    if (!first) return;
    for (MeshRenderer* r : first->getComponentsInChildren<MeshRenderer>(true)) {
        if (r->skinned) {
            r->material = list[static_cast<std::size_t>(materialDefIdx)];
            return;
        }
    }
}

// Writes the drawn indices and experience into the record the hero already holds, so heroPo must
// not be null. The indices refer to the lists the caller drew from: for an enemy, prefabIdx counts
// in EnemyPrefabList and not in HeroPrefabList.
void RandomEventAI::bindHero(Hero& hero, int32_t prefabIdx, int32_t heroDefIdx, int32_t materialDefIdx,
                             int32_t exp) {
    HeroPo& po = *hero.heroPo;
    po.prefabIdx = prefabIdx;
    po.defIdx = heroDefIdx;
    po.materialDefIdx = materialDefIdx;
    po.exp = exp;
    applyMaterial(hero, materialDefIdx);
    HeroDataUtils::setLevel(hero, exp);
    // The maxima are read after the level has been set, so the hero starts full for its new level.
    po.curBa = HeroDataUtils::getMaxBa(hero);
    po.curBb = HeroDataUtils::getMaxBb(hero);
}

// Rebuilds a stored crew member. The record is neither drawn anew nor added to the save's list,
// and the save is not marked dirty, which is where this differs from the overload taking
// experience.
Hero* RandomEventAI::spawnHero(const std::shared_ptr<HeroPo>& heroPo) {
    GameController& c = GameController::get();
    const auto& defs = c.HeroDefList;
    // The null test comes first, so the index checks after it can read the record. All three
    // indices are checked before anything is instantiated, so a rejected record leaves no
    // half-built object behind.
    if (!heroPo || !inRange(heroPo->prefabIdx, c.HeroPrefabList) || !inRange(heroPo->defIdx, defs) ||
        !inRange(heroPo->materialDefIdx, c.materialDefList)) {
        // The record stays in the save as it is; only this crew member is missing from the world.
        Log::error("spawnHero: crew record with template " + std::to_string(heroPo ? heroPo->prefabIdx : -1) +
                   ", definition " + std::to_string(heroPo ? heroPo->defIdx : -1) + ", variant " +
                   std::to_string(heroPo ? heroPo->materialDefIdx : -1) +
                   " is outside the world's tables; skipped");
        return nullptr;
    }
    World& w = *gameObject().world();
    GameObject& o = w.instantiate(c.HeroPrefabList[static_cast<std::size_t>(heroPo->prefabIdx)]->gameObject(),
                                  nullptr, spawnPosition());
    Hero& h = *o.getComponent<Hero>();
    // The hero holds the same record the caller passed in, so later changes made through the hero
    // reach that record.
    h.heroPo = heroPo;
    // The stored crew arrives while the world is built, before the templates are numbered: the name and
    // description keys follow the record's template, not whatever index the template carried then.
    h.idx = heroPo->prefabIdx;
    applyMaterial(h, heroPo->materialDefIdx);
    HeroDataUtils::setLevel(h, heroPo->exp);
    // Overwrites the stored current values, so a stored member comes back with both at their
    // maximum.
    heroPo->curBa = HeroDataUtils::getMaxBa(h);
    heroPo->curBb = HeroDataUtils::getMaxBb(h);
    // The number is the list size before the hero is added, so the first member is "crew0".
    h.traceName = "crew" + std::to_string(c.boat->HeroList.size());
    c.boat->HeroList.push_back(&h);
    traceSpawn("spawnHero", h);
    return &h;
}

// Draws template, definition and variant in this order, copies the template at `at` and binds it.
Hero* RandomEventAI::makeRandom(const std::vector<Hero*>& templates, const std::vector<HeroDef>& defs,
                                const glm::vec3& at, int32_t exp, const char* what) {
    GameController& c = GameController::get();
    // Checked before drawing, because an empty list would leave no valid index to pick.
    if (templates.empty() || defs.empty() || c.materialDefList.empty()) {
        Log::error(std::string(what) + ": the world has no templates, definitions or variants for it");
        return nullptr;
    }
    // The upper bound is exclusive, so each list's size can be passed as it is. Swapping these
    // draws would change which heroes a given random sequence produces.
    const int32_t t = rng().range(0, static_cast<int32_t>(templates.size()));
    const int32_t d = rng().range(0, static_cast<int32_t>(defs.size()));
    const int32_t m = rng().range(0, static_cast<int32_t>(c.materialDefList.size()));
    GameObject& o =
        gameObject().world()->instantiate(templates[static_cast<std::size_t>(t)]->gameObject(), nullptr, at);
    Hero& h = *o.getComponent<Hero>();
    bindHero(h, t, d, m, exp);
    return &h;
}

// A recruit is new to the save, so its record is appended to heroPoList and the data marked dirty,
// besides joining the boat's HeroList.
Hero* RandomEventAI::spawnHero(int32_t exp) {
    GameController& c = GameController::get();
    Hero* h = makeRandom(c.HeroPrefabList, c.HeroDefList, spawnPosition(), exp, "spawnHero");
    if (!h) return nullptr;
    h->traceName = "crew" + std::to_string(c.boat->HeroList.size());
    c.boat->HeroList.push_back(h);
    DataManager::instance->saveDataPo->heroPoList.push_back(h->heroPo);
    traceSpawn("spawnHero", *h);
    DataManager::instance->markDirty();
    return h;
}

// The candidate joins neither the boat's HeroList nor the save, so the caller gets the only
// pointer handed out here.
Hero* RandomEventAI::spawnHeroToHide(int32_t exp) {
    GameController& c = GameController::get();
    const glm::vec3 hide = c.hideTransform ? c.hideTransform->position() : glm::vec3(0, -1000, 0);
    Hero* h = makeRandom(c.HeroPrefabList, c.HeroDefList, hide, exp, "spawnHeroToHide");
    if (!h) return nullptr;
    // Only a model: it never runs behaviour (set before its first step; binding reads nothing of it).
    h->isModel = true;
    h->traceName = "candidate";
    // Out of sight and out of the crowd: its agent leaves the mesh it joined when copied, and stays off.
    if (auto* agent = h->gameObject().getComponent<NavMeshAgent>()) {
        agent->enabled = false;
        agent->leaveMesh();
    }
    // Repeated after the agent has been switched off, so the hiding place is the final position
    // whatever the agent did before.
    h->gameObject().setPosition(hide);
    return h;
}

// Enemies join just the boat's EnemyList and are not added to the save's crew records. The serial
// number rises with each spawn and is not taken from the list size, so names stay distinct after
// earlier enemies have gone.
Hero* RandomEventAI::spawnEnemy(int32_t exp) {
    GameController& c = GameController::get();
    Hero* h = makeRandom(c.EnemyPrefabList, c.EnemyDefList, spawnPosition(), exp, "spawnEnemy");
    if (!h) return nullptr;
    h->traceName = "enemy" + std::to_string(++enemySerial_);
    c.boat->EnemyList.push_back(h);
    traceSpawn("spawnEnemy", *h);
    return h;
}
