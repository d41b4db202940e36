/*
 * Builds a hero's stats from the level curves of its definition, the points in its record and the
 * controller's boat-wide totals, leaving the arithmetic to HeroStats. The attributes pa and pb
 * come first in that chain, since maximum life, stamina, attack and defence are derived from them.
 * The same code applies damage and experience to the record and reports gains as floating texts.
 * Nothing derived is cached apart from the level fields on the hero, which setLevel and addExp
 * keep up to date.
 */
#include "crew/HeroDataUtils.h"

#include <algorithm>
#include <climits>

#include "core/Boat.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/HeroDef.h"
#include "crew/FloatingTextSink.h"
#include "crew/Hero.h"
#include "crew/HeroStats.h"
#include "crew/HeroUtils2.h"
#include "crew/HudEnemy.h"
#include "crew/HudHero.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
int32_t level(const Hero& h) {
    return h.level;
}

// Experience totals stop at the 32-bit limit rather than wrap around.
int32_t addSaturated(int32_t a, int32_t b) {
    // Adding in 64 bits keeps the true sum until the clamp: 2147483600 + 100 becomes 2147483647
    // rather than a negative number.
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

// Attributes without a definition (a record pointing outside its table) count as 0.
template <class Curve>
int32_t attr(const Hero& h, Curve curve, int32_t points, int32_t total) {
    const HeroDef* def = HeroDataUtils::defOf(h);
    const float v = def ? curve(*def, level(h)) : 0.0f;
    // For example, a curve value of 10 with 3 points and a total of 50 percent gives (10 + 3 + 3)
    // * 1.5 = 24.
    return HeroStats::attribute(v, points, total);
}
}  // namespace

const HeroDef* HeroDataUtils::defOf(const Hero& hero) {
    if (!GameController::instance) return nullptr;
    // The same defIdx means different definitions for the two sides, so the table has to be chosen
    // before the index is checked.
    const auto& list =
        hero.isEnemy() ? GameController::get().EnemyDefList : GameController::get().HeroDefList;
    // A hero without a record gets -1, which the range check below turns into null.
    const int32_t i = hero.heroPo ? hero.heroPo->defIdx : -1;
    if (i < 0 || i >= static_cast<int32_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

// Derives the level fields from a total and leaves heroPo->exp alone. A total of 350 pays 100 and
// then 200, which gives level 3 with 50 gathered and 300 needed.
void HeroDataUtils::setLevel(Hero& hero, int32_t exp) {
    const LevelInfo li = HeroStats::levelFromExp(exp);
    hero.level = li.level;
    hero.expLevelNeed = li.expLevelNeed;
    hero.expLevelLeft = li.expLevelLeft;
}

int32_t HeroDataUtils::getPa(const Hero& h) {
    return attr(
        h, [](const HeroDef& d, int L) { return d.pa(L); }, h.heroPo->pa, GameController::get().pa);
}
int32_t HeroDataUtils::getPb(const Hero& h) {
    return attr(
        h, [](const HeroDef& d, int L) { return d.pb(L); }, h.heroPo->pb, GameController::get().pb);
}
int32_t HeroDataUtils::getPc(const Hero& h) {
    return attr(
        h, [](const HeroDef& d, int L) { return d.pc(L); }, h.heroPo->pc, GameController::get().pc);
}
int32_t HeroDataUtils::getPd(const Hero& h) {
    return attr(
        h, [](const HeroDef& d, int L) { return d.pd(L); }, h.heroPo->pd, GameController::get().pd);
}

// Strength is divided as an integer: curve 50, pb 10 and 2 points give 50 + 3 + 2 = 55. getPb is
// worked out afresh, so changed points or totals count from the next call.
int32_t HeroDataUtils::getMaxBa(const Hero& h) {
    const HeroDef* d = defOf(h);
    return HeroStats::maxBa(d ? d->ba(h.level) : 0.0f, getPb(h), h.heroPo->ba);
}
int32_t HeroDataUtils::getMaxBb(const Hero& h) {
    const HeroDef* d = defOf(h);
    return HeroStats::maxBb(d ? d->bb(h.level) : 0.0f, getPa(h), h.heroPo->bb);
}
int32_t HeroDataUtils::getBc(const Hero& h) {
    const HeroDef* d = defOf(h);
    return HeroStats::attack(d ? d->bc(h.level) : 0.0f, getPb(h), h.heroPo->bc);
}
int32_t HeroDataUtils::getBd(const Hero& h) {
    const HeroDef* d = defOf(h);
    return HeroStats::defence(d ? d->bd(h.level) : 0.0f, getPb(h), h.heroPo->bd);
}
int32_t HeroDataUtils::getBa(const Hero& h) {
    return h.heroPo->curBa;
}
int32_t HeroDataUtils::getBb(const Hero& h) {
    return h.heroPo->curBb;
}

// Returns true when the blow takes the last life; Hit passes that on to end the fight and reward a
// crew striker.
bool HeroDataUtils::subLife(Hero& hero, float x) {
    HeroPo& po = *hero.heroPo;
    // Fractions are dropped, so 7.9 costs 7 life.
    const int32_t d = static_cast<int32_t>(x);
    // Strictly less: a blow equal to the remaining life is already fatal.
    if (d < po.curBa) {
        po.curBa -= d;
        const int32_t maxBa = getMaxBa(hero);
        const float rate = maxBa > 0 ? static_cast<float>(po.curBa) / static_cast<float>(maxBa) : 0.0f;
        if (hero.isEnemy()) {
            if (hero.hudEnemy) hero.hudEnemy->setLife(rate);
        } else if (hero.hudHero) {
            hero.hudHero->setLife(rate);
        }
        return false;
    }
    po.curBa = 0;
    // A crew member is not removed here. With life and stamina at 0, spent() in HeroUtils2 turns
    // true and makes it give up a patrol, a fight or work that is not at a bed.
    po.curBb = 0;
    if (hero.isEnemy()) {
        if (hero.hudEnemy) hero.hudEnemy->setLife(0);
        HeroUtils2::changeStatus(hero, HeroStatus::Die);
        // The body stays in the world for 3 more seconds, so it leaves the list now to keep the
        // crew from picking it as a new target.
        if (GameController::get().boat) std::erase(GameController::get().boat->EnemyList, &hero);
        if (World* w = hero.gameObject().world()) w->destroy(hero.gameObject(), 3.0f);
    } else if (hero.hudHero) {
        hero.hudHero->setLife(0);
        hero.hudHero->setTili(0);
    }
    return true;
}

void HeroDataUtils::addExp(Hero& hero, int32_t x) {
    hero.heroPo->exp = addSaturated(hero.heroPo->exp, x);
    // The level advances from the hero's own fields and not from the total: level 2 with 150
    // gathered gains 100, pays 200 and becomes level 3 with 50 left.
    const HeroStats::ExpGain g = HeroStats::addExp(hero.level, hero.expLevelLeft, x);
    hero.expLevelLeft = g.expLevelLeft;
    // One gain shows one text: the level-up text takes the place of the experience text. Without a
    // new level, expLevelNeed still holds.
    if (!g.levelledUp) {
        spawnTextAnim(hero, GameController::get().textPrefab_加经验,
                      GameTexts::format("crew_exp_gain", true, {std::to_string(x)}), 0);
        return;
    }
    hero.level = g.level;
    hero.expLevelNeed = g.expLevelNeed;
    spawnTextAnim(hero, GameController::get().textPrefab_升级, GameTexts::get("crew_level_up", true), 0);
}

void HeroDataUtils::spawnTextAnim(Hero& hero, const GameObject* templ, const std::string& str, float delay) {
    FloatingTextSink::current().show({&hero, templ, str, true, delay, 2.0f});
}

void HeroDataUtils::spawnText(Hero& hero, const GameObject* templ, const std::string& str, float time) {
    FloatingTextSink::current().show({&hero, templ, str, false, 0, time});
}

std::string HeroDataUtils::heroDataString(const Hero& hero) {
    return "ba:" + std::to_string(getBa(hero)) + ",bb:" + std::to_string(getBb(hero)) +
           ",bc:" + std::to_string(getBc(hero)) + ",bd:" + std::to_string(getBd(hero)) +
           ";maxba:" + std::to_string(getMaxBa(hero)) + ",maxbb:" + std::to_string(getMaxBb(hero));
}

std::string HeroDataUtils::heroCurActionString(const Hero& hero) {
    std::string out;
    // The next action sits at the back, so reading backwards lists them in the order they will
    // run. curAction has already left the stack and is not included.
    for (auto it = hero.aStack.rbegin(); it != hero.aStack.rend(); ++it) out += (*it)->ToString();
    return out;
}
