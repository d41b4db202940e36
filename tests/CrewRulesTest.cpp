// Rules of arrivals, fights and bars on a real ship, case by case.
#include <glm/geometric.hpp>

#include "ShipFixture.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroEnemyUtils.h"
#include "crew/HeroUtils2.h"
#include "crew/HudEnemy.h"
#include "crew/HudHero.h"
#include "machines/MachineUtils.h"
#include "platform/NavMeshAgent.h"
#include "platform/Sprite.h"

namespace {
// Checks crew and enemy behaviour on a live ship built by ShipFixture. A case crafts a save,
// starts it, then forces the state it needs: positions, current actions, life or timers are
// written straight into the heroes. It then advances the game with run(), or calls a single update
// itself when the outcome must not depend on later frames. Enemies come from
// RandomEventAI::instance, which the cases share with the game's own raid timing, so the cases
// that need a calm ship call quiet() after start().
class CrewRulesTest : public ShipFixture {
  protected:
    void quiet() { RandomEventAI::instance->enemyTime = 1e9; }
    // Places a hero at once on the deck of floor 0, `dx` units along x from the floor's middle.
    void putOnDeck(Hero& h, float dx) {
        // Only x is shifted, so two heroes placed with different dx stand exactly that difference
        // apart: 0 and 5.5 give a distance of 5.5.
        const glm::vec3 p = boat().floorAt(0)->gameObject().position() + glm::vec3(dx, 0, 0);
        h.navMeshAgent->warp(p);
        // The floor number is a field of its own beside the position, so it is set by hand to
        // agree with the warp.
        h.floor = 0;
    }
};
}  // namespace

TEST_F(CrewRulesTest, CandidatesAndStoredCrewTakeTheirLevelFromExperience) {
    auto r = craft({{0, 1}}, 1);
    r->heroPoList[0]->exp = 100;
    // Far below full life, so the refill at the start shows up in the check.
    r->heroPoList[0]->curBa = 10;
    start(r);
    Hero& stored = *crew()[0];
    EXPECT_EQ(stored.level, 2);
    EXPECT_EQ(stored.heroPo->curBa, HeroDataUtils::getMaxBa(stored));  // every run starts at full life
    // Level n takes n * 100 experience to pass. 450 pays 100 for level 1 and 200 for level 2,
    // which leaves 150 of the 300 that level 3 asks for.
    Hero* candidate = RandomEventAI::instance->spawnHeroToHide(450);
    ASSERT_NE(candidate, nullptr);
    EXPECT_TRUE(candidate->isModel);
    EXPECT_EQ(candidate->level, 3);
    EXPECT_EQ(candidate->expLevelLeft, 150);
    EXPECT_EQ(candidate->expLevelNeed, 300);
    EXPECT_EQ(crew().size(), 1u);  // a candidate is in no list
    const glm::vec3 before = candidate->gameObject().position();
    run(1);
    EXPECT_EQ(candidate->gameObject().position(), before);  // a model never runs behaviour
}

TEST_F(CrewRulesTest, RaidersOfABeatenCrewAreStronger) {
    auto r = craft({}, 0);
    r->AchiDataPo.defense_success_count = 12;
    start(r, 8);
    // The event is called directly instead of waiting for its timer; forty calls give it ample
    // chances to bring raiders.
    for (int i = 0; i < 40; ++i) RandomEventAI::instance->enemyEventUpdate();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(boat().EnemyList.empty());
    for (Hero* e : boat().EnemyList) {
        // With 12 defences won, the bounds are 12 * 60 = 720 and 12 * 150 = 1800.
        EXPECT_GE(e->heroPo->exp, 720);
        EXPECT_LE(e->heroPo->exp, 1800);
    }
}

TEST_F(CrewRulesTest, AnEnemyOfDefinitionFourUsesTheEnemyTable) {
    start(craft({}, 0));
    Hero& e = *RandomEventAI::instance->spawnEnemy(0);
    e.heroPo->defIdx = 4;
    // Runs after defIdx is changed; experience 0 gives level 1, the level the figures below are
    // worked out for.
    HeroDataUtils::setLevel(e, 0);
    // Enemy row 4 at level 1: life 2 + 60 + (strength 10 div 3) = 65; the crew row 4 would give 105.
    EXPECT_EQ(HeroDataUtils::getMaxBa(e), 65);
    EXPECT_EQ(HeroDataUtils::getBc(e), 1 + 8 + 5);
}

TEST_F(CrewRulesTest, SendingToFloorZeroShowsTheCombatBarsAndElsewhereHidesThem) {
    start(craft({{0, 1}}, 1));
    quiet();
    Hero& h = *crew()[0];
    // Replaces whatever the hero was doing with a started patrol holding one Send step. aStack is
    // emptied too, since it keeps interrupted actions that could come back.
    auto send = [&](int floor) {
        h.aStack.clear();
        h.curAction = MyAction::Patrol();
        h.curAction->isStart = true;
        h.curAction->push(MyState::Send(boat().floorAt(floor)->exitPosition, floor));
        // A single short update has to complete the whole move, so Send places the hero at once
        // instead of walking.
        HeroUtils2::updateState(h, 0.02f);
    };
    send(0);
    EXPECT_EQ(h.floor, 0);
    EXPECT_EQ(h.hudHero->mode, 2);
    EXPECT_TRUE(h.hudHero->life->visible());
    EXPECT_LT(glm::distance(h.gameObject().position(), boat().floorAt(0)->exitPosition), 0.5f);
    // Must follow send(0): the bars have to be showing before hiding them proves anything.
    send(1);
    EXPECT_EQ(h.hudHero->mode, 0);
    EXPECT_FALSE(h.hudHero->life->visible());
}

TEST_F(CrewRulesTest, EnemiesBoardingInterruptWorkButNotSleep) {
    start(craft({{0, 1}, {2, 1}}, 2));
    quiet();
    Machine& crystal = *firstOfKind(MachineType::m1_水晶);
    Machine& bed = *firstOfKind(MachineType::m3_床);
    Hero& worker = *crew()[0];
    Hero& sleeper = *crew()[1];
    // Both start at their machine, so no walk delays the work and a short run is enough to reach
    // the working and sleeping states.
    for (auto [h, m] : {std::pair{&worker, &crystal}, std::pair{&sleeper, &bed}}) {
        h->aStack.clear();
        h->navMeshAgent->warp(MachineUtils::getMachinePos(*m));
        h->floor = 1;
        h->curAction = MyAction::Work(m);
    }
    run(0.1);
    ASSERT_EQ(worker.heroStatus, HeroStatus::Work);
    ASSERT_EQ(sleeper.heroStatus, HeroStatus::Sleep);
    // Read just before the raid, so pay for the broken-off work would show as a difference.
    const int32_t money = record().money;
    RandomEventAI::instance->spawnEnemy(0);
    run(0.04);
    EXPECT_EQ(worker.curAction->type, MyActionType::Fight);
    EXPECT_TRUE(crystal.workList.empty());
    EXPECT_EQ(crystal.workPosStack.size(), crystal.workPosReadList.size());  // place freed
    EXPECT_EQ(record().money, money);                                        // and nothing paid
    EXPECT_EQ(sleeper.curAction->type, MyActionType::Work);
    EXPECT_EQ(sleeper.heroStatus, HeroStatus::Sleep);
}

TEST_F(CrewRulesTest, AnEnemyStrikesFromCloserThanSixWhereACrewMemberWouldStillWalk) {
    start(craft({}, 1));
    quiet();
    Hero& h = *crew()[0];
    Hero& e = *RandomEventAI::instance->spawnEnemy(0);
    putOnDeck(h, 0);
    putOnDeck(e, 5.5f);
    e.aStack.clear();
    e.curAction = MyAction::Fight(&h);
    HeroEnemyUtils::update(e);
    std::vector<MyStateType> enemySteps;
    // A planned step may still wait in the stack or already be the current state, so both are
    // collected.
    for (auto& s : e.curAction->stack) enemySteps.push_back(s->type);
    if (e.curAction->curState) enemySteps.push_back(e.curAction->curState->type);
    EXPECT_EQ(enemySteps, std::vector<MyStateType>{MyStateType::Fighting});
    h.aStack.clear();
    h.curAction = MyAction::Fight(&e);
    HeroUtils2::update(h);
    // Same 5.5 units apart, but here two steps are expected where the enemy had one.
    EXPECT_EQ(h.curAction->stack.size() + (h.curAction->curState ? 1 : 0), 2u);  // walk, then fight
}

TEST_F(CrewRulesTest, APatrollingEnemyPassesOverAKnockedOutCrewMember) {
    start(craft({}, 2));
    quiet();
    Hero& down = *crew()[0];
    Hero& up = *crew()[1];
    Hero& e = *RandomEventAI::instance->spawnEnemy(0);
    // Both crew members are 2 units from the enemy, so distance cannot decide; only the life of 0
    // sets them apart.
    putOnDeck(down, -2);
    putOnDeck(up, 2);
    putOnDeck(e, 0);
    down.heroPo->curBa = 0;
    e.aStack.clear();
    e.curAction = MyAction::Patrol();
    HeroEnemyUtils::update(e);
    ASSERT_EQ(e.curAction->type, MyActionType::Fight);
    EXPECT_EQ(e.curAction->enemy.get(), &up);
    EXPECT_EQ(e.aStack.back()->type, MyActionType::Patrol);  // the patrol waits for the fight to end
}

TEST_F(CrewRulesTest, BlowTimerBarsFollowTheTimeToTheNextBlow) {
    start(craft({}, 1));
    Hero& h = *crew()[0];
    Hero& e = *RandomEventAI::instance->spawnEnemy(0);
    h.as_left = e.as_left = 0.5f;
    run(0.02);
    // Set again because the run may have moved the timers; lateUpdate then draws from exactly 0.5.
    h.as_left = e.as_left = 0.5f;
    h.lateUpdate();
    e.lateUpdate();
    // The same 0.5 left gives different widths: 1.5 on the crew bar, 2.0 on the enemy's.
    EXPECT_FLOAT_EQ(h.hudHero->_as->size.x, 1.5f);
    EXPECT_FLOAT_EQ(e.hudEnemy->_as->size.x, 2.0f);
}
