#include "crew/HeroEnemyUtils.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "core/Boat.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroUtils2.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
Hero* heroOf(Collider* c) {
    // The collider may sit on a child object, so the search climbs until a parent carries a Hero.
    for (GameObject* o = c ? &c->gameObject() : nullptr; o; o = o->parent())
        if (Hero* h = o->getComponent<Hero>()) return h;
    return nullptr;
}
}  // namespace

void HeroEnemyUtils::update(Hero& hero) {
    // A raider that has left the boat waits for its removal and does nothing more.
    if (hero.heroStatus == HeroStatus::Die || hero.isRunOff) return;
    const float dt = Time::fixedDeltaTime();

    if (HeroDataUtils::getBa(hero) <= 0) {
        // Death normally comes through the blow that took the last life; this only guards the rest.
        hero.heroStatus = HeroStatus::Die;
        if (World* w = hero.gameObject().world()) w->destroy(hero.gameObject(), 3.0f);
        if (GameController::instance && GameController::instance->boat)
            std::erase(GameController::instance->boat->EnemyList, &hero);
    }

    if (!hero.takeQueuedAction()) {
        hero.pushAction(MyAction::Patrol());
        return;
    }

    if (hero.curAction->type == MyActionType::Patrol) {
        static thread_local std::vector<Collider*> found;
        found.clear();
        Physics::overlapSphere(hero.gameObject().position(), kLookRadius, "hero", found, kLookLimit);
        for (Collider* c : found) {
            Hero* h = heroOf(c);
            if (h && h != &hero && !h->isRunOff && HeroDataUtils::getBa(*h) > 0) {
                hero.pushAction(hero.curAction);
                hero.curAction = MyAction::Fight(h);
                break;
            }
        }
    }

    std::shared_ptr<MyAction> act = hero.curAction;
    switch (act->type) {
        case MyActionType::Fight: {
            Hero* e = act->enemy.get();
            if (!e || e->heroStatus == HeroStatus::Die || e->isRunOff) {
                hero.curAction = nullptr;
                return;
            }
            if (!act->isStart) {
                act->isStart = true;
                act->push(MyState::Fighting(e));
                if (glm::distance(e->gameObject().position(), hero.gameObject().position()) >= atkDistance)
                    act->push(MyState::MoveTarget(e));
            }
            break;
        }
        case MyActionType::Patrol:
            if (!act->isStart) {
                act->isStart = true;
                const int n = Host::random().range(2, 5);
                for (int i = 0; i < n; ++i) HeroUtils2::PatrolGroup(hero);
            }
            break;
        case MyActionType::Freeze:
            if (!act->isStart) {
                act->isStart = true;
                act->push(MyState::Idle(5));
            }
            break;
        default:
            act->isStart = true;
            break;
    }
    if (!HeroUtils2::noTime(hero, dt)) HeroUtils2::runState(hero, *act, dt);  // still the hero's action, held here
}
