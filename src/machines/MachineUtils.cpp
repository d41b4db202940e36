/*
 * Carries a hero through one work cycle at a machine and settles what the cycle yields. The hero's
 * pointer sits in the machine's goto, wait and work lists, while a place moves from workPosStack
 * to useWorkPosDict in getWorkPosition and back in releasePlace. finishWork pays only a hero that
 * held a place, then gives the first waiter a new work action; interruptWork undoes the same
 * bookkeeping without pay. payOut rolls luck and passes one PayOut record to the function for the
 * machine's kind. Amounts come from MachineFormulas, and balances change through DataManager.
 */
#include "machines/MachineUtils.h"

#include <algorithm>

#include "core/BagItem.h"
#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "core/PaySource.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {
Random& rng() {
    return Host::random();
}

// Compares pointers, so a hero that is already listed keeps its position. For waitList this
// matters: finishWork serves the front entry first, and asking again must not move a hero back.
template <class T>
void addOnce(std::vector<T*>& list, T* x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

// A machine without a build record is written as floor -1 and, through level(), as level 1.
nlohmann::ordered_json workEvent(const Machine& m, const Hero& h) {
    return {{"floor", m.buildPo ? m.buildPo->floor : -1},
            {"kind", static_cast<int32_t>(m.machineType)},
            {"level", m.level()},
            {"hero", h.traceName}};
}

// The test comes first so that no JSON record is built while tracing is off.
void trace(const char* event, const Machine& m, const Hero& h) {
    if (Trace::on()) Trace::emit(event, workEvent(m, h));
}

std::string fmt(bool zh, const char* key, int32_t v) {
    return GameTexts::format(key, zh, {std::to_string(v)});
}
}  // namespace

// Counts workList alone: heroes booked or waiting take up no capacity. With maxWorker 2, one
// worker and three waiters still give true. The cast keeps the comparison signed.
bool MachineUtils::canWork(const Machine& m) {
    return static_cast<int32_t>(m.workList.size()) < m.maxWorker;
}

void MachineUtils::bookWork(Machine& m, Hero& h) {
    addOnce(m.gotoList, &h);
    trace("bookWork", m, h);
}

void MachineUtils::waitWork(Machine& m, Hero& h) {
    addOnce(m.waitList, &h);
    trace("waitWork", m, h);
}

// Call once per cycle. Unlike the goto and wait lists, workList is not checked for a duplicate,
// and a second entry would count against maxWorker in canWork.
void MachineUtils::startWork(Machine& m, Hero& h) {
    m.workList.push_back(&h);
    std::erase(m.waitList, &h);
    trace("startWork", m, h);
    // The kind is tested first, so other machines draw no random number here. A draw of 0.4 or
    // more shows no text.
    if (m.machineType == MachineType::m9_供奉台 && rng().value() < 0.4f) {
        const auto& lines = MachineFormulas::gfText();
        HeroDataUtils::spawnText(h, GameController::get().textPrefab_提示, DataUtils::randomEle(lines), 5);
    }
}

void MachineUtils::removeFromLists(Machine& m, Hero& h) {
    std::erase(m.workList, &h);
    std::erase(m.waitList, &h);
    std::erase(m.gotoList, &h);
}

// The pointer leads into useWorkPosDict and is valid only until an entry is added or erased, so
// callers use it at once.
const glm::vec3* MachineUtils::placeOf(const Machine& m, const Hero& h) {
    for (const auto& e : m.useWorkPosDict)
        if (e.first == &h) return &e.second;
    return nullptr;
}

bool MachineUtils::holdsPlace(const Machine& m, const Hero& h) {
    return placeOf(m, h) != nullptr;
}

// The place goes on the back of workPosStack, which makes it the next one handed out. It is copied
// there before the erase, which ends the life of the entry.
bool MachineUtils::releasePlace(Machine& m, Hero& h) {
    auto it = std::find_if(m.useWorkPosDict.begin(), m.useWorkPosDict.end(),
                           [&h](const auto& e) { return e.first == &h; });
    if (it == m.useWorkPosDict.end()) return false;
    m.workPosStack.push_back(it->second);
    m.useWorkPosDict.erase(it);
    return true;
}

void MachineUtils::interruptWork(Hero& h) {
    if (!h.curAction || h.curAction->type != MyActionType::Work) return;
    Machine* m = h.curAction->machine.get();
    if (!m) return;
    // After a paid cycle the hero is in none of the machine's lists and holds no place: the action merely
    // ends. Anything else is a cycle cut short (a raid, a spent hero, a hand-over, the action's time).
    const auto in = [&h](const std::vector<Hero*>& list) {
        return std::find(list.begin(), list.end(), &h) != list.end();
    };
    // Must be worked out before the clean-up below, which empties the very lists it looks at.
    const bool interrupted = holdsPlace(*m, h) || in(m->workList) || in(m->waitList) || in(m->gotoList);
    removeFromLists(*m, h);
    releasePlace(*m, h);
    if (Trace::on()) {
        auto ev = workEvent(*m, h);
        ev["interrupted"] = interrupted;
        Trace::emit("interruptWork", ev);
    }
}

// Releasing the place doubles as the test for pay: false means the hero never got one. It also
// happens before the hand-over, so the freed place is on the stack by the time the next hero asks
// for it.
void MachineUtils::finishWork(Machine& m, Hero& h) {
    if (!releasePlace(m, h)) {
        // Worked beside a full machine without a place: nothing is paid and nobody is handed over.
        removeFromLists(m, h);
        if (Trace::on()) {
            auto ev = workEvent(m, h);
            ev["paid"] = false;
            Trace::emit("finishWork", ev);
        }
        return;
    }
    // Done before the wait list is read, so the hero that just finished cannot be picked as its
    // own successor.
    removeFromLists(m, h);
    payOut(m, h);
    if (!m.waitList.empty()) {
        Hero* next = m.waitList.front();
        m.waitList.erase(m.waitList.begin());
        // Whatever the waiter was doing meanwhile is given up properly, so no other machine keeps a
        // place for it.
        MachineUtils::interruptWork(*next);
        // Set only after the interruption, because interruptWork finds the machine to clean up
        // through the old curAction.
        next->curAction = MyAction::Work(&m);
    }
}

namespace {
// One pay-out under way: what every machine kind's share needs, and the trace record it fills.
struct PayOut {
    // References, so the record must not outlive the payOut call that builds it.
    Machine& m;
    Hero& h;
    int32_t L;
    bool zh;
    bool tracing;  // the trace's record is only put together when a trace is written
    nlohmann::ordered_json ev;
    bool lucky = false;
    const GameObject* textTemplate = nullptr;

    template <class V>
    void note(const char* key, V value) {
        if (tracing) ev[key] = value;
    }
    void emit() {
        if (tracing) Trace::emit("finishWork", ev);
    }
    void show(const std::string& text, const GameObject* templ) {
        HeroDataUtils::spawnTextAnim(h, templ, text, 0);
    }
};

// Luck is applied before the bonus share, and each step drops the fraction. For example, 15
// becomes 16 when lucky (16.5 cut), and a share of 5 percent makes that 16.8, again kept as 16.
// Diamonds are left out of the text when they come to 0.
void payCrystal(PayOut& p) {
    int32_t g = MachineFormulas::crystalGold(p.L);
    int32_t d = MachineFormulas::crystalDiamond(p.L);
    if (p.lucky) {
        g = MachineFormulas::lucky(g);
        d = MachineFormulas::lucky(d);
    }
    g = MachineFormulas::applyBonus(g, GameController::get().m1);
    d = MachineFormulas::applyBonus(d, GameController::get().m2);
    std::string text = fmt(p.zh, "pay_gold", g);
    if (d > 0) text += fmt(p.zh, "pay_diamond", d);
    p.note("gold", g);
    p.note("diamond", d);
    p.emit();
    p.show(text, p.textTemplate);
    DataManager::instance->AddMoney(g);
    DataManager::instance->AddDiamond(d);
}

void payIron(PayOut& p) {
    int32_t i = MachineFormulas::ironAmount(p.L);
    if (p.lucky) i = MachineFormulas::lucky(i);
    i = MachineFormulas::applyBonus(i, GameController::get().m3);
    p.note("iron", i);
    p.emit();
    p.show(fmt(p.zh, "pay_iron", i), p.textTemplate);
    DataManager::instance->AddIron(i);
}

// Sets both values to the hero's maxima instead of adding an amount, so neither the machine's
// level nor luck plays a part.
void payBed(PayOut& p) {
    p.h.heroPo->curBa = HeroDataUtils::getMaxBa(p.h);
    p.h.heroPo->curBb = HeroDataUtils::getMaxBb(p.h);
    p.note("rested", true);
    p.emit();
    p.show(GameTexts::get("pay_rested", p.zh), GameController::get().textPrefab_提示);
}

void payTraining(PayOut& p) {
    int32_t s = MachineFormulas::strongAmount(p.L);
    if (p.lucky) s = MachineFormulas::lucky(s);
    p.note("strong", s);
    p.emit();
    p.show(fmt(p.zh, "pay_strong", s), p.textTemplate);
}

void payLibrary(PayOut& p) {
    int32_t k = MachineFormulas::knowledgeAmount(p.L);
    if (p.lucky) k = MachineFormulas::lucky(k);
    p.note("knowledge", k);
    p.emit();
    p.show(fmt(p.zh, "pay_knowledge", k), p.textTemplate);
}

// Swaps the first bag item of type 14 to 16 for n items drawn from BagItemBaseList. The count is
// drawn before the search, so a random number is used up even when nothing is found.
void payResearch(PayOut& p) {
    const int n = rng().range(1, 4);
    GameController& c = GameController::get();
    auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
    // Items past the record's limit are not looked at.
    const auto liveEnd =
        bag.begin() + static_cast<std::ptrdiff_t>(std::min(bag.size(), DataManager::kMaxItems));
    auto junk = std::find_if(bag.begin(), liveEnd,
                             [](const BagItemPo& b) { return b.itemType >= 14 && b.itemType <= 16; });
    // Leaves before anything is removed, so an empty base list does not cost the hero's crew an
    // item. The trace then carries a null brokenDown entry.
    if (junk == liveEnd || c.BagItemBaseList.empty()) {
        p.note("brokenDown", nullptr);
        p.emit();
        return;
    }
    // Noted before the erase, which invalidates both junk and liveEnd.
    p.note("removed", std::vector<int32_t>{junk->itemType});
    bag.erase(junk);
    std::vector<int32_t> gained;
    for (int i = 0; i < n; ++i) {
        const int32_t t = static_cast<int32_t>(DataUtils::randomEle(c.BagItemBaseList).itemType);
        bag.push_back(BagItemPo{t});
        gained.push_back(t);
    }
    p.note("gained", gained);
    p.emit();
    // The bag changed: written at the end of this frame, so a quit does not bring the junk back.
    DataManager::instance->markDirty();
}

// Kinds whose pay-out is multiplied by a lucky roll.
bool rollsLuck(MachineType t) {
    return t == MachineType::m1_水晶 || t == MachineType::m2_铁炉 || t == MachineType::m4_练功房 ||
           t == MachineType::m5_图书馆;
}
}  // namespace

// Every branch ends in exactly one emit, so a pay-out writes one trace record whatever the kind.
// The luck roll comes first because the kind functions and the text template depend on it.
void MachineUtils::payOut(Machine& m, Hero& h) {
    // Read once, so that building the record and writing it follow the same answer.
    const bool tracing = Trace::on();
    PayOut p{m,         h,
             m.level(), MyI18N::Instance().isChinese(),
             tracing,   tracing ? workEvent(m, h) : nlohmann::ordered_json()};
    p.note("paid", true);
    if (rollsLuck(m.machineType)) {
        // With 25 luck points the chance is 25 / 125 = 0.2, so a draw of 0.15 is lucky and 0.3 is
        // not.
        p.lucky = rng().value() < MachineFormulas::luckChance(h.heroPo->pd);
        p.note("lucky", p.lucky);
    }
    GameController& c = GameController::get();
    p.textTemplate = p.lucky ? c.textPrefab_技能橙 : c.textPrefab_提示;
    // Named so that it lives until payOut returns: the DataManager calls made by the kind
    // functions run inside this scope.
    const PaySource::Scope source(static_cast<int32_t>(m.machineType));
    switch (m.machineType) {
        case MachineType::m1_水晶:
            return payCrystal(p);
        case MachineType::m2_铁炉:
            return payIron(p);
        case MachineType::m3_床:
            return payBed(p);
        case MachineType::m4_练功房:
            return payTraining(p);
        case MachineType::m5_图书馆:
            return payLibrary(p);
        case MachineType::m6_研究所:
            return payResearch(p);
        default:
            // Space nets, magic circles and offering tables pay nothing at the end of a cycle.
            return p.emit();
    }
}

float MachineUtils::calcSecond(const Machine& m) {
    return MachineFormulas::workSeconds(static_cast<int32_t>(m.machineType), m.level());
}

// Uses the first entry of workPosReadList, which taking and releasing places does not touch, so
// the answer does not depend on who is working.
glm::vec3 MachineUtils::getMachinePos(const Machine& m) {
    const glm::vec3 base = m.gameObject().position();
    return m.workPosReadList.empty() ? base : m.workPosReadList.front() + base;
}

// Places are stored relative to the machine, so its position is added: place (1, 0, 0) at a
// machine on (10, 0, 5) gives target (11, 0, 5) with offset 0.5. When no place is free the target
// is the machine itself with offset r, and no entry is made, so finishWork will not pay that hero.
void MachineUtils::getWorkPosition(Machine& m, Hero& h, glm::vec3& target, float& offset) {
    // A crew member holds at most one place at one machine: starting again keeps the place it has.
    if (const glm::vec3* held = placeOf(m, h)) {
        target = *held + m.gameObject().position();
        offset = 0.5f;
        return;
    }
    if (!m.workPosStack.empty()) {
        // Copied, since pop_back destroys the element.
        const glm::vec3 place = m.workPosStack.back();
        m.workPosStack.pop_back();
        m.useWorkPosDict.emplace_back(&h, place);
        target = place + m.gameObject().position();
        offset = 0.5f;
        return;
    }
    target = m.gameObject().position();
    offset = m.r;
}

void MachineUtils::upNeed(const Machine& m, int32_t& gold, int32_t& diamond, int32_t& iron) {
    const UpgradePrice p = MachineFormulas::upNeed(static_cast<int32_t>(m.machineType), m.level());
    gold = p.gold;
    diamond = p.diamond;
    iron = p.iron;
}

// Uses level(), so a machine without a build record is rated as level 1.
void MachineUtils::calcFZ(const Machine& m, int32_t& i, int32_t& up1, int32_t& in1) {
    const BonusStep b = MachineFormulas::calcFZ(m.level());
    i = b.i;
    up1 = b.up1;
    in1 = b.in1;
}

void MachineUtils::calcGFT(const Machine& m, int32_t& i, int32_t& up1, int32_t& in1) {
    const BonusStep b = MachineFormulas::calcGFT(m.level());
    i = b.i;
    up1 = b.up1;
    in1 = b.in1;
}
