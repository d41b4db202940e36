// Crew behaviour on a real ship: the decision rule, the searches, walking across floors, sleeping, and
// what a headless run of a new game earns.
#include <glm/geometric.hpp>
#include <set>

#include "ShipFixture.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroUtils2.h"
#include "crew/HudHero.h"
#include "machines/MachineUtils.h"
#include "platform/Animator.h"
#include "platform/NavMeshAgent.h"

using CrewBehaviourTest = ShipFixture;

TEST_F(CrewBehaviourTest, ATiredCrewMemberChoosesAFreeBedElseTheFirstMachineOfTheShuffle) {
    start(craft({{0, 1}, {2, 1}, {1, 2}}, 1));
    Hero& h = *crew().at(0);
    h.heroPo->curBb = 1;
    Machine* bed = firstOfKind(MachineType::m3_床);
    for (int i = 0; i < 20; ++i) {
        auto a = HeroUtils2::genNextAction(h);
        ASSERT_EQ(a->type, MyActionType::Work);
        EXPECT_EQ(a->machine.get(), bed);
    }
    // The only bed is full: any machine will do, bed included.
    Hero other;
    while (MachineUtils::canWork(*bed)) bed->workList.push_back(&other);
    std::set<Machine*> seen;
    for (int i = 0; i < 60; ++i) seen.insert(HeroUtils2::genNextAction(h)->machine.get());
    EXPECT_GE(seen.size(), 2u);
    bed->workList.clear();
}

TEST_F(CrewBehaviourTest, NoMachinesMeansPatrolAndNoBedMeansAFiveSecondFreeze) {
    start(craft({}, 1));
    Hero& h = *crew().at(0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HeroUtils2::genNextAction(h)->type, MyActionType::Patrol);
    h.heroPo->curBb = 0;
    Log::resetErrorCount();
    auto a = HeroUtils2::genNextAction(h);
    EXPECT_EQ(a->type, MyActionType::Freeze);
    EXPECT_FLOAT_EQ(a->exitTime, 5);
    EXPECT_EQ(Log::errorCount(), 1);  // "没有床"
}

TEST_F(CrewBehaviourTest, AfterAPatrolTheNextDecisionAlwaysLooksForWork) {
    start(craft({{0, 1}}, 1));
    Hero& h = *crew().at(0);
    h.lastAction = MyAction::Patrol();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(HeroUtils2::genNextAction(h)->type, MyActionType::Work);
    // Otherwise about one decision in five is a patrol.
    h.lastAction = nullptr;
    int patrols = 0;
    for (int i = 0; i < 1000; ++i) patrols += HeroUtils2::genNextAction(h)->type == MyActionType::Patrol;
    EXPECT_GT(patrols, 140);
    EXPECT_LT(patrols, 260);
}

TEST_F(CrewBehaviourTest, SearchesSkipMachinesWithoutWorkPlacesAndTheExcludedOne) {
    // Crystal generator, space net and magic circle: only the first has work places.
    start(craft({{0, 1}, {6, 1}, {7, 1}, {1, 1}}, 1));
    auto all = HeroUtils2::getAllMachines(nullptr);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->machineType, MachineType::m1_水晶);
    EXPECT_EQ(all[1]->machineType, MachineType::m2_铁炉);
    EXPECT_EQ(HeroUtils2::getAllMachines(all[0]).size(), 1u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(HeroUtils2::searchMachine_random(all[0]), all[1]);
        EXPECT_EQ(HeroUtils2::searchMachine_noWorker_noWaiter(all[1]), all[0]);
    }
    // Full machines are not free; the less-waiter search prefers the shorter queue.
    Hero a, b;
    all[0]->workList = {&a, &b};
    all[0]->waitList = {&a};
    EXPECT_EQ(HeroUtils2::searchMachine_noWorker_noWaiter(all[1]), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HeroUtils2::searchMachine_lessWaiter(nullptr), all[1]);
    all[0]->workList.clear();
    all[0]->waitList.clear();
}

TEST_F(CrewBehaviourTest, AWorkActionOnAnotherFloorLaysOutBothExitsAndBooks) {
    start(craft({{0, 1}}, 1));
    Hero& h = *crew().at(0);
    Machine* m = firstOfKind(MachineType::m1_水晶);
    // Put the crew member on floor 2, clear of any plan.
    BoatFloor* f2 = boat().floorAt(2);
    h.navMeshAgent->warp(f2->exitPosition + glm::vec3(-6, 0, 0));
    h.floor = 2;
    h.aStack.clear();
    h.curAction = MyAction::Work(m);
    HeroUtils2::update(h);
    auto& act = *h.curAction;
    ASSERT_TRUE(act.isStart);
    // Next step first: walk to floor 2's exit, be sent to floor 1's exit, walk to the machine, work.
    ASSERT_GE(act.stack.size() + (act.curState ? 1 : 0), 4u);
    std::vector<MyStateType> order;
    if (act.curState) order.push_back(act.curState->type);
    for (auto it = act.stack.rbegin(); it != act.stack.rend(); ++it) order.push_back((*it)->type);
    EXPECT_EQ(order, (std::vector<MyStateType>{MyStateType::MovePos, MyStateType::Send, MyStateType::MovePos,
                                               MyStateType::Working}));
    EXPECT_EQ(std::count(m->gotoList.begin(), m->gotoList.end(), &h), 1);

    // Follow the walk: it passes floor 2's exit, arrives at floor 1's exit, then works at the machine.
    const glm::vec3 exit2 = f2->exitPosition, exit1 = boat().floorAt(1)->exitPosition;
    bool nearExit2 = false, atExit1 = false, worked = false;
    for (int i = 0; i < 60 * 50 && !worked; ++i) {
        run(0.02);
        const glm::vec3 p = h.gameObject().position();
        if (h.floor == 2 && glm::distance(p, exit2) < 1.5f) nearExit2 = true;
        if (h.floor == 1 && glm::distance(p, exit1) < 1.5f) atExit1 = true;
        worked = h.heroStatus == HeroStatus::Work;
    }
    EXPECT_TRUE(nearExit2);
    EXPECT_TRUE(atExit1);
    EXPECT_TRUE(worked);
    EXPECT_EQ(h.floor, 1);
    EXPECT_EQ(h.animator->getInteger("animType"), 21);
}

TEST_F(CrewBehaviourTest, ATiredCrewMemberSleepsAndWakesWithFullLifeAndStamina) {
    start(craft({{2, 1}}, 1));
    Hero& h = *crew().at(0);
    RandomEventAI::instance->enemyTime = 1e9;  // no raid
    h.heroPo->curBa = 3;
    h.heroPo->curBb = 1;
    h.aStack.clear();
    h.curAction = nullptr;
    bool slept = false;
    for (int i = 0; i < 90 * 50; ++i) {
        run(0.02);
        if (h.heroStatus == HeroStatus::Sleep && !slept) {
            slept = true;
            EXPECT_EQ(h.animator->getInteger("animType"), 31);
            EXPECT_EQ(h.hudHero->mode, 1);  // work bars: the stamina bar fills while it sleeps
        }
        if (slept && h.heroStatus != HeroStatus::Sleep) break;
    }
    ASSERT_TRUE(slept);
    EXPECT_EQ(h.heroPo->curBa, HeroDataUtils::getMaxBa(h));
    EXPECT_EQ(h.heroPo->curBb, HeroDataUtils::getMaxBb(h));
}

TEST_F(CrewBehaviourTest, ANewGameHourEarnsOnlyCrystalYieldsAndTheTraceAccountsForEveryCoin) {
    start(nullptr, 7, true);
    const int32_t money0 = record().money, diamond0 = record().diamond;
    run(3600);
    auto finishes = events("finishWork");
    int64_t gold = 0, diamonds = 0;
    int crystal = 0, beds = 0;
    for (const auto& e : finishes) {
        if (!e["paid"].get<bool>()) continue;
        if (e["kind"] == 0) {
            ++crystal;
            EXPECT_EQ(e["gold"], 8);  // level 1, no circles: 8 gold lucky or not
            EXPECT_EQ(e["diamond"], 1);
            gold += e["gold"].get<int>();
            diamonds += e["diamond"].get<int>();
        } else if (e["kind"] == 2) {
            ++beds;
        }
    }
    EXPECT_GT(crystal, 10);
    EXPECT_GE(beds, 1);
    EXPECT_EQ(record().money - money0, gold);
    EXPECT_EQ(record().diamond - diamond0, diamonds);
    // Every change of the balances is a wallet event with its before and after.
    int64_t added = 0;
    for (const auto& e : events("AddMoney")) {
        EXPECT_EQ(e["after"].get<int>() - e["before"].get<int>(), e["amount"].get<int>());
        added += e["amount"].get<int>();
    }
    EXPECT_EQ(added, gold);
    // And every gain was saved: the stored record holds the final balance.
    SaveDataPo stored;
    std::string json, why;
    ASSERT_TRUE(DataManager::readStored("scenario-device-0001", stored, json, why)) << why;
    EXPECT_EQ(stored.money, record().money);
    EXPECT_EQ(stored.diamond, record().diamond);
}

TEST_F(CrewBehaviourTest, TheSameSeedReplaysTheSameRun) {
    std::vector<std::string> runs[2];
    for (int k = 0; k < 2; ++k) {
        start(craft({{0, 1}, {2, 1}, {1, 1}, {0, 2}}, 4), 99, true);
        run(300);
        for (const auto& e : events()) runs[k].push_back(e.dump());
        Trace::close();
        scenario.reset();
    }
    EXPECT_GT(runs[0].size(), 50u);
    EXPECT_EQ(runs[0], runs[1]);
}
