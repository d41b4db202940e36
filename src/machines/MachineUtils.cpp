#include "machines/MachineUtils.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew_ui/BagItem.h"
#include "machines/Machine.h"
#include "machines/MachineFormulas.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace {
GameController& gc() {
    return *GameController::instance;
}
Random& rng() {
    return Host::random();
}

template <class T>
void addOnce(std::vector<T*>& list, T* x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

nlohmann::ordered_json workEvent(const Machine& m, const Hero& h) {
    return {{"floor", m.buildPo ? m.buildPo->floor : -1},
            {"kind", static_cast<int32_t>(m.machineType)},
            {"level", m.level()},
            {"hero", h.traceName}};
}

void trace(const char* event, const Machine& m, const Hero& h) {
    if (Trace::on()) Trace::emit(event, workEvent(m, h));
}

std::string fmt(bool zh, const char* zhText, const char* enText, int32_t v) {
    return MyI18N::format(zh ? zhText : enText, {std::to_string(v)});
}
}  // namespace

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

void MachineUtils::startWork(Machine& m, Hero& h) {
    m.workList.push_back(&h);
    std::erase(m.waitList, &h);
    trace("startWork", m, h);
    if (m.machineType == MachineType::m9_供奉台 && rng().value() < 0.4f) {
        const auto& lines = MachineFormulas::gfText();
        HeroDataUtils::spawnText(h, gc().textPrefab_提示, DataUtils::randomEle(lines), 5);
    }
}

void MachineUtils::removeFromLists(Machine& m, Hero& h) {
    std::erase(m.workList, &h);
    std::erase(m.waitList, &h);
    std::erase(m.gotoList, &h);
}

const glm::vec3* MachineUtils::placeOf(const Machine& m, const Hero& h) {
    for (const auto& e : m.useWorkPosDict)
        if (e.first == &h) return &e.second;
    return nullptr;
}

bool MachineUtils::holdsPlace(const Machine& m, const Hero& h) {
    return placeOf(m, h) != nullptr;
}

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
    const bool interrupted = holdsPlace(*m, h) || in(m->workList) || in(m->waitList) || in(m->gotoList);
    removeFromLists(*m, h);
    releasePlace(*m, h);
    if (Trace::on()) {
        auto ev = workEvent(*m, h);
        ev["interrupted"] = interrupted;
        Trace::emit("interruptWork", ev);
    }
}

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
    removeFromLists(m, h);
    payOut(m, h);
    if (!m.waitList.empty()) {
        Hero* next = m.waitList.front();
        m.waitList.erase(m.waitList.begin());
        // Whatever the waiter was doing meanwhile is given up properly, so no other machine keeps a
        // place for it.
        MachineUtils::interruptWork(*next);
        next->curAction = MyAction::Work(&m);
    }
}

void MachineUtils::payOut(Machine& m, Hero& h) {
    const int32_t L = m.level();
    const bool zh = MyI18N::Instance().isChinese();
    // The trace's record of the pay-out is only put together when a trace is written.
    const bool tracing = Trace::on();
    nlohmann::ordered_json ev = tracing ? workEvent(m, h) : nlohmann::ordered_json();
    auto note = [&](const char* key, auto value) {
        if (tracing) ev[key] = value;
    };
    note("paid", true);
    const int kind = static_cast<int>(m.machineType);
    bool lucky = false;
    if (kind == 0 || kind == 1 || kind == 3 || kind == 4) {
        lucky = rng().value() < MachineFormulas::luckChance(h.heroPo->pd);
        note("lucky", lucky);
    }
    const GameObject* textTemplate = lucky ? gc().textPrefab_技能橙 : gc().textPrefab_提示;
    switch (m.machineType) {
        case MachineType::m1_水晶: {
            int32_t g = MachineFormulas::crystalGold(L);
            int32_t d = MachineFormulas::crystalDiamond(L);
            if (lucky) {
                g = MachineFormulas::lucky(g);
                d = MachineFormulas::lucky(d);
            }
            g = MachineFormulas::applyBonus(g, gc().m1);
            d = MachineFormulas::applyBonus(d, gc().m2);
            std::string text = fmt(zh, "+{0}金币", "+{0}Gold", g);
            if (d > 0) text += fmt(zh, ",+{0}钻石", ",+{0}Diamond", d);
            note("gold", g);
            note("diamond", d);
            if (tracing) Trace::emit("finishWork", ev);
            HeroDataUtils::spawnTextAnim(h, textTemplate, text, 0);
            DataManager::instance->AddMoney(g);
            DataManager::instance->AddDiamond(d);
            return;
        }
        case MachineType::m2_铁炉: {
            int32_t i = MachineFormulas::ironAmount(L);
            if (lucky) i = MachineFormulas::lucky(i);
            i = MachineFormulas::applyBonus(i, gc().m3);
            note("iron", i);
            if (tracing) Trace::emit("finishWork", ev);
            HeroDataUtils::spawnTextAnim(h, textTemplate, fmt(zh, "+{0}铁矿", "+{0}Iron", i), 0);
            DataManager::instance->AddIron(i);
            return;
        }
        case MachineType::m3_床:
            h.heroPo->curBa = HeroDataUtils::getMaxBa(h);
            h.heroPo->curBb = HeroDataUtils::getMaxBb(h);
            note("rested", true);
            if (tracing) Trace::emit("finishWork", ev);
            HeroDataUtils::spawnTextAnim(h, gc().textPrefab_提示, zh ? "体力恢复" : "SP recovery", 0);
            return;
        case MachineType::m4_练功房: {
            int32_t s = MachineFormulas::strongAmount(L);
            if (lucky) s = MachineFormulas::lucky(s);
            note("strong", s);
            if (tracing) Trace::emit("finishWork", ev);
            HeroDataUtils::spawnTextAnim(h, textTemplate, fmt(zh, "+{0}强壮", "+{0}Strong", s), 0);
            return;
        }
        case MachineType::m5_图书馆: {
            int32_t k = MachineFormulas::knowledgeAmount(L);
            if (lucky) k = MachineFormulas::lucky(k);
            note("knowledge", k);
            if (tracing) Trace::emit("finishWork", ev);
            HeroDataUtils::spawnTextAnim(h, textTemplate, fmt(zh, "+{0}知识", "+{0}Knowledge", k), 0);
            return;
        }
        case MachineType::m6_研究所: {
            const int n = rng().range(1, 4);
            auto& bag = DataManager::instance->saveDataPo->bagItemPoList;
            auto junk = std::find_if(bag.begin(), bag.end(),
                                     [](const BagItemPo& b) { return b.itemType >= 14 && b.itemType <= 16; });
            if (junk == bag.end() || gc().BagItemBaseList.empty()) {
                note("brokenDown", nullptr);
                if (tracing) Trace::emit("finishWork", ev);
                return;
            }
            note("removed", std::vector<int32_t>{junk->itemType});
            bag.erase(junk);
            std::vector<int32_t> gained;
            for (int i = 0; i < n; ++i) {
                const int32_t t = static_cast<int32_t>(DataUtils::randomEle(gc().BagItemBaseList).itemType);
                bag.push_back(BagItemPo{t});
                gained.push_back(t);
            }
            note("gained", gained);
            if (tracing) Trace::emit("finishWork", ev);
            return;
        }
        default:
            if (tracing) Trace::emit("finishWork", ev);
            return;
    }
}

float MachineUtils::calcSecond(const Machine& m) {
    return MachineFormulas::workSeconds(static_cast<int32_t>(m.machineType), m.level());
}

glm::vec3 MachineUtils::getMachinePos(const Machine& m) {
    const glm::vec3 base = m.gameObject().position();
    return m.workPosReadList.empty() ? base : m.workPosReadList.front() + base;
}

void MachineUtils::getWorkPosition(Machine& m, Hero& h, glm::vec3& target, float& offset) {
    // A crew member holds at most one place at one machine: starting again keeps the place it has.
    if (const glm::vec3* held = placeOf(m, h)) {
        target = *held + m.gameObject().position();
        offset = 0.5f;
        return;
    }
    if (!m.workPosStack.empty()) {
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
