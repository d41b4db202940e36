#include "crew/HeroUtils2.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataUtils.h"
#include "core/GameController.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "core/MyTools.h"
#include "crew/AnimManager.h"
#include "crew/Hero.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroStats.h"
#include "crew/HudHero.h"
#include "crew/Liuxy.h"
#include "machines/Machine.h"
#include "machines/MachineUtils.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "rewards/AchiProgress.h"

namespace {
Random& rng() {
    return Host::random();
}

// Without a boat or such a floor this falls back to the origin.
glm::vec3 exitOf(int floor) {
    BoatFloor* f = GameController::get().boat ? GameController::get().boat->floorAt(floor) : nullptr;
    return f ? f->exitPosition : glm::vec3(0);
}

glm::vec3 posOf(const Hero& h) {
    return h.gameObject().position();
}

bool spent(const Hero& h) {
    return HeroDataUtils::getBa(h) <= 0 || HeroDataUtils::getBb(h) <= 0;
}
}  // namespace

// ---- the per-step behaviour of a crew member -------------------------------------------------

void HeroUtils2::update(Hero& hero) {
    const float dt = Time::fixedDeltaTime();
    const int f = hero.floor;

    if (!hero.takeQueuedAction()) {
        hero.pushAction(genNextAction(hero));
        return;
    }

    std::shared_ptr<MyAction> act = hero.curAction;
    const Machine* target = act->machine.get();
    const bool replaceable =
        act->type == MyActionType::Patrol ||
        (act->type == MyActionType::Work && !(target && target->machineType == MachineType::m3_床));
    if (replaceable) {
        if (spent(hero)) {
            hero.lastAction = hero.curAction;
            hero.pushAction(genNextAction(hero));
            MachineUtils::interruptWork(hero);
            hero.curAction = nullptr;
            return;
        }
        const auto& enemies = GameController::get().boat->EnemyList;
        if (!enemies.empty()) {
            auto fight = MyAction::Fight(DataUtils::randomEle(enemies));
            hero.lastAction = hero.curAction;
            MachineUtils::interruptWork(hero);
            hero.curAction = fight;
            act = fight;
        }
    }

    if (act->type == MyActionType::Fight) {
        Hero* e = act->enemy.get();
        // A raider that has left is no longer a target.
        if (!e || e->heroStatus == HeroStatus::Die || e->isRunOff) {
            hero.lastAction = hero.curAction;
            hero.curAction = nullptr;
            return;
        }
        if (!act->isStart) {
            act->isStart = true;
            if (glm::distance(posOf(*e), posOf(hero)) < atkDistance) {
                act->push(MyState::Fighting(e));
            } else if (f != 0) {
                act->push(MyState::Fighting(e));
                act->push(MyState::MoveTarget(e));
                act->push(MyState::Send(exitOf(0), 0));
                act->push(MyState::MovePos(exitOf(f)));
            } else {
                act->push(MyState::Fighting(e));
                act->push(MyState::MoveTarget(e));
            }
        }
        if (noTime(hero, dt)) return;
        if (spent(hero)) {
            hero.lastAction = hero.curAction;
            hero.pushAction(genNextAction(hero));
            hero.curAction = nullptr;
        } else {
            runState(hero, *act, dt);  // still the hero's action, held here
        }
        return;
    }

    if (!act->isStart) {
        startAction(hero, *act, f);
        if (hero.curAction != act) return;  // a work action whose machine is gone was dropped
    }
    if (!noTime(hero, dt)) runState(hero, *act, dt);  // still the hero's action, held here
}

// Gives a fresh action its states and marks it started, so this happens once per action. The last
// state pushed is the first to run.
void HeroUtils2::startAction(Hero& hero, MyAction& act, int f) {
    switch (act.type) {
        case MyActionType::Freeze:
            act.isStart = true;
            act.push(MyState::Idle(5));
            break;
        case MyActionType::Patrol:
            act.isStart = true;
            if (f != 0) {
                act.push(MyState::Send(exitOf(0), 0));
                act.push(MyState::MovePos(exitOf(f)));
                // This action only brings the hero down to floor 0. The wandering is left to a
                // second patrol, because PatrolGroup measures its targets from where the hero
                // stands when it is called.
                hero.pushAction(MyAction::Patrol());
            } else {
                const int n = rng().range(2, 5);
                for (int i = 0; i < n; ++i) PatrolGroup(hero);
            }
            break;
        case MyActionType::Work: {
            Machine* m = act.machine.get();
            if (!m) {
                // The machine was sold or removed before the walk began: decide anew.
                hero.curAction = nullptr;
                return;
            }
            act.isStart = true;
            // The same state closes each route below, so it is pushed before the walking states.
            auto s = m->machineType == MachineType::m3_床 ? MyState::Sleeping(m) : MyState::Working(m);
            // A machine without a build record counts as standing on floor 0.
            const int mf = m->buildPo ? m->buildPo->floor : 0;
            if (glm::distance(m->gameObject().position(), posOf(hero)) < kNearMachine) {
                if (MachineUtils::canWork(*m)) {
                    act.push(s);
                } else {
                    // The hero is already beside a full machine, so it joins the queue and stands
                    // for up to 60 seconds. When that state ends no other is left, and updateState
                    // gives up the action.
                    act.push(MyState::Idle(60));
                    MachineUtils::waitWork(*m, hero);
                }
            } else if (f == mf) {
                act.push(s);
                act.push(MyState::MovePos(MachineUtils::getMachinePos(*m)));
                MachineUtils::bookWork(*m, hero);
            } else {
                // From floor 2 to a machine on floor 1 this runs as: walk to the exit of floor 2,
                // appear at the exit of floor 1, walk to the machine, work.
                act.push(s);
                act.push(MyState::MovePos(MachineUtils::getMachinePos(*m)));
                act.push(MyState::Send(exitOf(mf), mf));
                act.push(MyState::MovePos(exitOf(f)));
                MachineUtils::bookWork(*m, hero);
            }
            break;
        }
        default:
            act.isStart = true;
            break;
    }
}

// ---- the step runner, shared with enemies ----------------------------------------------------

void HeroUtils2::chatter(Hero& hero) {
    // About one call in twenty goes on to speak. The walking states call this once as they start,
    // so the odds are per walk and not per step.
    if (rng().range(0, 20) != 0) return;
    if (!GameController::get().liuxy) return;
    HeroDataUtils::spawnText(hero, GameController::get().textPrefab_提示,
                             Liuxy::RandomOne(hero.liuxyType, *GameController::get().liuxy, rng()), 5);
}

void HeroUtils2::startWorkStep(Hero& hero, MyAction& act, MyState& s, Machine& m, bool sleep) {
    s.isStart = true;
    const float t = MachineUtils::calcSecond(m);
    // The action's clock is extended by the length of the work cycle, so the cycle does not use up
    // the time the action had left.
    act.curTime += t;
    s.curTime = t;
    if (hero.hudHero) hero.hudHero->intoWorkMode(t, hero, sleep);
    MachineUtils::startWork(m, hero);
    changeStatus(hero, sleep ? HeroStatus::Sleep : HeroStatus::Work);
    glm::vec3 target;
    float offset = 0;
    MachineUtils::getWorkPosition(m, hero, target, offset);
    glm::vec3 onMesh;
    NavMesh* mesh = NavMesh::current();
    // The work position may lie off the walkable mesh, so the agent is warped to a mesh point
    // within kSnapToMesh of it. If there is none, the hero stays where it is.
    if (hero.navMeshAgent && mesh && mesh->samplePosition(target, kSnapToMesh, onMesh))
        hero.navMeshAgent->warp(onMesh);
}

void HeroUtils2::updateState(Hero& hero, float dt) {
    // Held here for the whole step: a step may clear the hero's action.
    std::shared_ptr<MyAction> act = hero.curAction;
    if (!act) return;
    runState(hero, *act, dt);
}

void HeroUtils2::runState(Hero& hero, MyAction& act, float dt) {
    // The step is held by its action (which the caller holds) while it runs: a step that ends itself
    // (clearing the action's current step) returns at once, touching nothing of it after.
    MyState* s = act.curStateNow();
    if (!s) {
        MachineUtils::interruptWork(hero);
        hero.curAction = nullptr;
        return;
    }
    switch (s->type) {
        case MyStateType::Idle:
            return stepIdle(hero, act, *s, dt);
        case MyStateType::MovePos:
            return stepMovePos(hero, act, *s, dt);
        case MyStateType::MoveTarget:
            return stepMoveTarget(hero, act, *s, dt);
        case MyStateType::Send:
            return stepSend(hero, act, *s);
        case MyStateType::Sleeping:
        case MyStateType::Working:
            return stepWork(hero, act, *s, dt);
        case MyStateType::Fighting:
            return stepFighting(hero, act, *s, dt);
    }
}

void HeroUtils2::stepIdle(Hero& hero, MyAction& act, MyState& s, float dt) {
    if (!s.isStart) {
        s.isStart = true;
        changeStatus(hero, HeroStatus::Idle);
        // Only pauses within a patrol can bring up this line, in about three out of ten cases.
        if (act.type == MyActionType::Patrol && rng().value() > 0.7f) {
            const bool zh = MyI18N::Instance().isChinese();
            HeroDataUtils::spawnText(hero, GameController::get().textPrefab_提示,
                                     GameTexts::get("crew_patrol", zh), 5);
        }
    }
    // The result is not needed: when time is up, noTime has already cleared the state.
    noTime(act, s, dt);
}

void HeroUtils2::stepMovePos(Hero& hero, MyAction& act, MyState& s, float dt) {
    NavMeshAgent* agent = hero.navMeshAgent;
    if (!s.isStart) {
        s.isStart = true;
        changeStatus(hero, HeroStatus::Move);
        if (agent) agent->setDestination(s.pos);
        chatter(hero);
    }
    // The state's own time limits the walk, so a goal that cannot be reached does not hold the
    // hero for good.
    if (noTime(act, s, dt)) return;
    // Arrival is measured against the agent's own destination, not s.pos. Without an agent the
    // walk counts as done at once.
    if (!agent || glm::distance(agent->destination(), agent->nextPosition()) < kArrived) {
        if (agent) agent->stop();
        act.curState = nullptr;
    }
}

void HeroUtils2::stepMoveTarget(Hero& hero, MyAction& act, MyState& s, float dt) {
    NavMeshAgent* agent = hero.navMeshAgent;
    if (!s.isStart) {
        s.isStart = true;
        changeStatus(hero, HeroStatus::Move);
        chatter(hero);
    }
    if (noTime(act, s, dt)) return;
    Hero* e = s.enemy.get();
    if (!e || !agent) {
        // Nobody left to walk after.
        if (agent) agent->stop();
        act.curState = nullptr;
        return;
    }
    // The target keeps moving, so the destination is renewed on each step. The walk ends within
    // striking distance, and the Fighting state pushed beneath it takes over.
    agent->setDestination(posOf(*e));
    if (glm::distance(agent->destination(), agent->nextPosition()) < atkDistance) {
        agent->stop();
        act.curState = nullptr;
    }
}

void HeroUtils2::stepSend(Hero& hero, MyAction& act, MyState& s) {
    // Sending takes two steps: the first moves the hero, the second only ends the state.
    if (s.isStart) {
        act.curState = nullptr;
        return;
    }
    s.isStart = true;
    changeStatus(hero, HeroStatus::Move);
    // With an agent the jump must go through warp, so that agent and body arrive together.
    if (hero.navMeshAgent)
        hero.navMeshAgent->warp(s.pos);
    else
        hero.gameObject().setPosition(s.pos);
    // Later routes start from this floor, so it has to change together with the position.
    hero.floor = s.floor;
    if (hero.hudHero) {
        if (hero.floor != 0)
            hero.hudHero->leaveAtkMode();
        else
            hero.hudHero->intoAtkMode();
    }
}

void HeroUtils2::stepWork(Hero& hero, MyAction& act, MyState& s, float dt) {
    Machine* m = s.machine.get();
    if (!m) {
        // The machine has gone, so only this state ends; the next step finds none left and drops
        // the action.
        act.curState = nullptr;
        return;
    }
    const bool sleep = s.type == MyStateType::Sleeping;
    if (!s.isStart) {
        // Only a bed is checked again on arrival; other work starts straight away.
        if (sleep && !MachineUtils::canWork(*m)) {
            // The bed filled up on the way: queue for it and think again.
            MachineUtils::waitWork(*m, hero);
            hero.curAction = nullptr;
            return;
        }
        startWorkStep(hero, act, s, *m, sleep);
    }
    // The state's time was set to the cycle length in startWorkStep. noTime has cleared the state
    // by the time finishWork runs, and updateState keeps the action alive even if the hero's
    // pointer to it changes.
    if (noTime(act, s, dt)) MachineUtils::finishWork(*m, hero);
}

void HeroUtils2::stepFighting(Hero& hero, MyAction& act, MyState& s, float dt) {
    if (!s.isStart) {
        s.isStart = true;
        changeStatus(hero, HeroStatus::Idle);
        if (hero.navMeshAgent) hero.navMeshAgent->stop();
    }
    if (noTime(act, s, dt)) return;
    // as0 is the pause between blows. With as0 = 1 and steps of 0.25, a strike is followed by four
    // counting steps and the next strike comes on the fifth. The cooldown belongs to the hero, so
    // it carries over to a new target.
    if (hero.as_left <= 0) {
        hero.as_left = hero.as0;
        if (hero.animManager) hero.animManager->play_atk1();
        Hero* e = s.enemy.get();
        // The state ends when the target no longer exists or when Hit reports the fight is over.
        if (!e || Hit(hero, *e)) act.curState = nullptr;
    } else {
        hero.as_left -= Time::fixedDeltaTime();
    }
}

// ---- the decision rule and the searches ------------------------------------------------------

std::shared_ptr<MyAction> HeroUtils2::workChoice(Machine* paichu) {
    // One roll decides: 60 percent look for a machine that can take a worker, 20 percent for a
    // short queue, 20 percent take any. Null comes back only when no machine is left besides
    // paichu.
    const float v = rng().value();
    Machine* m = nullptr;
    if (v < 0.6f) {
        m = searchMachine_noWorker_noWaiter(paichu);
        // With all places taken, a random machine is chosen and the hero may end up queuing there.
        if (!m) m = searchMachine_random(paichu);
    } else if (v < 0.8f) {
        m = searchMachine_lessWaiter(paichu);
    } else {
        m = searchMachine_random(paichu);
    }
    return m ? MyAction::Work(m) : nullptr;
}

// The order is the priority: low stamina comes before a raid, a raid before work, and work before
// a patrol.
std::shared_ptr<MyAction> HeroUtils2::genNextAction(Hero& hero) {
    if (hero.heroPo->curBb < kTired) {
        if (Machine* m = searchMachine(MachineType::m3_床)) return MyAction::Work(m);
        Log::error("没有床");
        return MyAction::Freeze(5);
    }
    const auto& enemies = GameController::get().boat->EnemyList;
    if (!enemies.empty()) return MyAction::Fight(DataUtils::randomEle(enemies));
    // When lastAction is a patrol the roll is skipped and work is certain if there is a machine;
    // otherwise work is tried in about 80 percent of cases.
    if ((hero.lastAction && hero.lastAction->type == MyActionType::Patrol) || rng().value() <= 0.8f) {
        if (auto a = workChoice(nullptr)) return a;
    }
    return MyAction::Patrol();
}

// Tries to leave out the machine of the last action so that the hero moves on. If that was the
// only one, the second choice may return it again. Stamina and raids are not considered here.
std::shared_ptr<MyAction> HeroUtils2::aiFind(Hero& hero) {
    if (hero.lastAction) {
        if (Machine* last = hero.lastAction->machine.get()) {
            if (auto a = workChoice(last)) return a;
        }
    }
    if (auto a = workChoice(nullptr)) return a;
    return MyAction::Patrol();
}

// Returns a new list, so callers may shuffle and sort it without disturbing the order on the
// floors. Machines without work positions are left out.
std::vector<Machine*> HeroUtils2::getAllMachines(Machine* paichu) {
    std::vector<Machine*> out;
    if (!GameController::instance || !GameController::get().boat) return out;
    for (BoatFloor* f : GameController::get().boat->boatFloorList)
        for (Machine* m : f->machineList)
            if (!m->workPosReadList.empty()) out.push_back(m);
    if (paichu) std::erase(out, paichu);
    return out;
}

Machine* HeroUtils2::searchMachine(MachineType machineType) {
    auto list = getAllMachines(nullptr);
    MyTools::ShuffleList(list);
    for (Machine* m : list)
        if (m->machineType == machineType && MachineUtils::canWork(*m)) return m;
    return list.empty() ? nullptr : list.front();
}

// Goes by canWork alone and returns null when no machine passes, which workChoice relies on for
// its fallback.
Machine* HeroUtils2::searchMachine_noWorker_noWaiter(Machine* paichu) {
    auto list = getAllMachines(paichu);
    if (list.empty()) return nullptr;
    MyTools::ShuffleList(list);
    for (Machine* m : list)
        if (MachineUtils::canWork(*m)) return m;
    return nullptr;
}

Machine* HeroUtils2::searchMachine_random(Machine* paichu) {
    auto list = getAllMachines(paichu);
    if (list.empty()) return nullptr;
    return DataUtils::randomEle(list);
}

Machine* HeroUtils2::searchMachine_lessWaiter(Machine* paichu) {
    auto list = getAllMachines(paichu);
    if (list.empty()) return nullptr;
    // Shuffling before the sort keeps machines with equal queues from always coming out in floor
    // order.
    MyTools::ShuffleList(list);
    std::sort(list.begin(), list.end(),
              [](const Machine* a, const Machine* b) { return a->waitList.size() < b->waitList.size(); });
    // With four or more machines the pick is among the four shortest queues: for lengths 0, 1, 1,
    // 2 and 5 the last is never taken. With fewer, the shortest wins.
    if (list.size() > 3) return list[static_cast<std::size_t>(rng().range(0, 4))];
    return list.front();
}

// ---- small pieces ----------------------------------------------------------------------------

void HeroUtils2::changeStatus(Hero& hero, HeroStatus s) {
    int anim = 0;
    switch (s) {
        case HeroStatus::Idle:
        case HeroStatus::Fight:
            anim = 0;
            break;
        case HeroStatus::Move:
            anim = 1;
            break;
        case HeroStatus::Work:
            anim = 21;
            break;
        case HeroStatus::Sleep:
            anim = 31;
            break;
        case HeroStatus::Die:
            anim = 91;
            break;
        default:
            return;  // not a status: nothing changes
    }
    // The status is set even when there is no animation manager, because the rules of both sides
    // read it.
    if (hero.animManager) hero.animManager->setAnimType(anim);
    hero.heroStatus = s;
}

// Adds one walk followed by a pause of 2 to 5 seconds. Offsets are taken from the hero's position
// at the time of the call, so several groups pushed together stay around one spot instead of
// drifting away.
void HeroUtils2::PatrolGroup(Hero& hero) {
    const int dx = rng().range(-25, 25);
    const int dz = rng().range(-15, 15);
    const float w = rng().range(2.0f, 5.0f);
    hero.curAction->push(MyState::Idle(w));
    hero.curAction->push(
        MyState::MovePos(posOf(hero) + glm::vec3(static_cast<float>(dx), 0, static_cast<float>(dz))));
}

// Charges the action's clock. True means the action has been dropped, and the caller must not go
// on to step its state. Exactly 0 still counts as time left.
bool HeroUtils2::noTime(Hero& hero, float deltaTime) {
    hero.curAction->curTime -= deltaTime;
    if (hero.curAction->curTime < 0) {
        // A work cycle that outlives its action must not keep the work place for ever.
        if (hero.curAction->type == MyActionType::Work) {
            Machine* m = hero.curAction->machine.get();
            if (m && MachineUtils::holdsPlace(*m, hero)) MachineUtils::interruptWork(hero);
        }
        hero.lastAction = hero.curAction;
        hero.curAction = nullptr;
        return true;
    }
    return false;
}

// Charges the state's clock and clears only the state; the action goes on with its next one.
bool HeroUtils2::noTime(MyAction& curAction, MyState& curState, float deltaTime) {
    curState.curTime -= deltaTime;
    if (curState.curTime < 0) {
        curAction.curState = nullptr;
        return true;
    }
    return false;
}

// Returns true when the striker should end its fight state: the target is down, or one of the two
// has left.
bool HeroUtils2::Hit(Hero& hero, Hero& enemy) {
    // Nobody strikes or is struck once a raider has left the boat: the fight step simply ends.
    if (hero.isRunOff || enemy.isRunOff) return true;
    const int32_t a = HeroDataUtils::getBc(hero);
    const int32_t d = HeroDataUtils::getBd(enemy);
    // Defence 100 halves a blow: attack 30 gives 100 / 200 * 30 = 15 damage.
    const int32_t damage = HeroStats::damage(a, d);
    const bool k = HeroDataUtils::subLife(enemy, static_cast<float>(damage));
    if (Trace::on())
        Trace::emit("Hit", {{"striker", hero.traceName},
                            {"target", enemy.traceName},
                            {"damage", damage},
                            {"life", enemy.heroPo->curBa},
                            {"down", k}});
    // Enemies gain nothing from a victory; the kill count and experience below are for crew
    // members.
    if (hero.isEnemy()) return k;
    if (!k) return false;
    AchiProgress::addAchiByType(AchiType::Kills, 1);
    HeroDataUtils::addExp(hero, 20);
    return true;
}
