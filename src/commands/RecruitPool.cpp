/*
 * Holds the candidates as live references and draws, finds and destroys them. Slots count from 1
 * for callers and from 0 in the array; candidate() makes that shift, and the other lookups go
 * through it. Refilling only overwrites the references, so clear() has to come first or the old
 * candidates stay in the world.
 */
#include "commands/RecruitPool.h"

#include "crew/Hero.h"
#include "crew/RandomEventAI.h"
#include "crew_ui/RecruitTerms.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"

Hero* RecruitPool::candidate(int slot) const {
    return slot >= 1 && slot <= kSlots ? heroes_[static_cast<std::size_t>(slot - 1)].get() : nullptr;
}

int RecruitPool::slotOf(const Hero* hero) const {
    if (!hero) return 0;
    for (int k = 1; k <= kSlots; ++k)
        if (candidate(k) == hero) return k;
    return 0;
}

bool RecruitPool::empty() const {
    for (int k = 1; k <= kSlots; ++k)
        if (candidate(k)) return false;
    return true;
}

Hero* RecruitPool::spawnOne(int32_t haveCount) {
    const RecruitTerms::Row t = RecruitTerms::forCount(haveCount);
    const int32_t e = Host::random().range(t.low, t.high);
    RandomEventAI* ai = RandomEventAI::instance;
    Hero* h = ai ? ai->spawnHeroToHide(e) : nullptr;
    if (!h) {
        Log::error("HeroZhaomPanel: no candidate could be made");
        return nullptr;
    }
    // One draw sets both the experience and the price: a draw of 120 with a factor of 3 costs 360.
    h->zhaomuMoney = e * t.factor;
    return h;
}

void RecruitPool::refill(int32_t haveCount) {
    // Each slot draws on its own; a failed draw leaves that slot null and the rest are still
    // tried.
    for (LiveRef<Hero>& h : heroes_) h = spawnOne(haveCount);
}

void RecruitPool::clear() {
    for (LiveRef<Hero>& h : heroes_) {
        if (Hero* hero = h.get()) {
            GameObject& o = hero->gameObject();
            // Deactivated in any case, since an object without a world is not destroyed below.
            o.setActive(false);
            if (World* w = o.world()) w->destroy(o);
        }
        h = nullptr;
    }
}
