// Raids and combat on a real ship: blows and their damage, kills, deaths, the raid timer and its end.
#include "ShipFixture.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroUtils2.h"
#include "crew/HudHero.h"
#include "platform/Animator.h"
#include "platform/NavMeshAgent.h"
#include "platform/Time.h"
#include "rewards/AchiProgress.h"

using CombatTest = ShipFixture;

TEST_F(CombatTest, RaidSizeGrowsWithRaidsBeaten) {
    struct Case {
        int beaten, min, max;
    } cases[] = {{0, 1, 3},    {4, 1, 3},    {5, 2, 4},     {9, 2, 4},       {10, 3, 5},
                 {19, 3, 5},   {20, 4, 6},   {30, 4, 7},    {40, 4, 8},      {69, 4, 8},
                 {70, 5, 9},   {100, 5, 10}, {150, 6, 12},  {249, 6, 12},    {250, 6, 14},
                 {300, 8, 20}, {399, 8, 20}, {400, 10, 40}, {100000, 10, 40}};
    for (const Case& c : cases) {
        int32_t lo = 0, hi = 0;
        RandomEventAI::raidSize(c.beaten, lo, hi);
        EXPECT_EQ(lo, c.min) << c.beaten;
        EXPECT_EQ(hi, c.max) << c.beaten;
    }
}

TEST_F(CombatTest, ABlowDealsDefenceScaledDamageAndAKillPaysTwentyExperience) {
    start(craft({{0, 1}}, 1));
    Hero& crewMember = *crew().at(0);
    Hero& enemy = *RandomEventAI::instance->spawnEnemy(0);
    enemy.heroPo->defIdx = 0;
    HeroDataUtils::setLevel(enemy, 0);
    enemy.heroPo->curBa = HeroDataUtils::getMaxBa(enemy);
    // Definition 0 at level 1 on both sides: 16 attack against 1 defence, a 45-life enemy.
    crewMember.heroPo->defIdx = 0;
    HeroDataUtils::setLevel(crewMember, 0);
    ASSERT_EQ(HeroDataUtils::getBc(crewMember), 16);
    ASSERT_EQ(enemy.heroPo->curBa, 45);
    const int32_t kills0 = AchiProgress::getAchiByType(AchiType::Kills)
                               ? AchiProgress::getAchiByType(AchiType::Kills)->dataCount
                               : 0;
    EXPECT_FALSE(HeroUtils2::Hit(crewMember, enemy));
    EXPECT_EQ(enemy.heroPo->curBa, 30);
    EXPECT_FALSE(HeroUtils2::Hit(crewMember, enemy));
    EXPECT_TRUE(HeroUtils2::Hit(crewMember, enemy));
    EXPECT_EQ(enemy.heroStatus, HeroStatus::Die);
    EXPECT_EQ(enemy.animator->getInteger("animType"), 91);
    EXPECT_TRUE(boat().EnemyList.empty());
    EXPECT_EQ(crewMember.heroPo->exp, 20);
    EXPECT_EQ(AchiProgress::getAchiByType(AchiType::Kills)->dataCount, kills0 + 1);
    // The enemy's object is gone three seconds later.
    const uint64_t id = enemy.liveId();
    run(2.9);
    EXPECT_NE(Tracked<Hero>::lookup(id), nullptr);
    run(0.2);
    EXPECT_EQ(Tracked<Hero>::lookup(id), nullptr);
}

TEST_F(CombatTest, AKnockedOutCrewMemberStaysAboardWithEmptyBars) {
    start(craft({{2, 1}}, 1));
    Hero& h = *crew().at(0);
    EXPECT_EQ(h.hudHero->mode, 0);
    EXPECT_FALSE(HeroDataUtils::subLife(h, 1));
    EXPECT_EQ(h.hudHero->mode, 2);  // a hit shows the combat bars first
    EXPECT_TRUE(HeroDataUtils::subLife(h, static_cast<float>(h.heroPo->curBa)));
    EXPECT_EQ(h.heroPo->curBa, 0);
    EXPECT_EQ(h.heroPo->curBb, 0);
    EXPECT_EQ(crew().size(), 1u);
    // It goes to bed and comes back whole (no raid to spoil it).
    RandomEventAI::instance->enemyTime = 1e9;
    h.curAction = nullptr;
    h.aStack.clear();
    run(120);
    EXPECT_EQ(h.heroPo->curBa, HeroDataUtils::getMaxBa(h));
}

TEST_F(CombatTest, ARaidIsFoughtCountedAndEnds) {
    start(craft({{0, 1}, {2, 1}, {1, 2}}, 6), 3, true);
    // Roll until a raid boards.
    for (int i = 0; i < 200 && !RandomEventAI::instance->isFilght; ++i)
        RandomEventAI::instance->enemyEventUpdate();
    ASSERT_TRUE(RandomEventAI::instance->isFilght);
    const std::size_t n = boat().EnemyList.size();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 2u);
    for (Hero* e : boat().EnemyList) EXPECT_EQ(e->level, 1);
    run(1.0);
    // Working crew members drop their work for a fight.
    int fighting = 0;
    for (Hero* h : crew()) fighting += h->curAction && h->curAction->type == MyActionType::Fight;
    EXPECT_GT(fighting, 0);
    for (int i = 0; i < 125 * 50 && RandomEventAI::instance->isFilght; ++i) run(0.02);
    EXPECT_FALSE(RandomEventAI::instance->isFilght);
    EXPECT_TRUE(boat().EnemyList.empty());
    EXPECT_EQ(record().AchiDataPo.defense_total_count, 1);
    EXPECT_EQ(events("raidStart").size(), 1u);
    ASSERT_EQ(events("raidEnd").size(), 1u);
    EXPECT_FALSE(events("Hit").empty());
}

TEST_F(CombatTest, ARaidStillAboardAfterTwoMinutesRunsOff) {
    // No crew to fight: the raiders outstay their two minutes and leave.
    start(craft({{0, 1}}, 0), 5, true);
    for (int i = 0; i < 200 && !RandomEventAI::instance->isFilght; ++i)
        RandomEventAI::instance->enemyEventUpdate();
    ASSERT_TRUE(RandomEventAI::instance->isFilght);
    std::vector<uint64_t> ids;
    for (Hero* e : boat().EnemyList) ids.push_back(e->liveId());
    run(121);
    EXPECT_FALSE(RandomEventAI::instance->isFilght);
    EXPECT_TRUE(boat().EnemyList.empty());
    EXPECT_EQ(record().AchiDataPo.defense_total_count, 1);
    EXPECT_EQ(record().AchiDataPo.defense_success_count, 0);
    run(3.1);
    for (uint64_t id : ids) EXPECT_EQ(Tracked<Hero>::lookup(id), nullptr);
    auto ends = events("raidEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "retreated");
}

TEST_F(CombatTest, ARecordOutsideItsTablesIsSkippedAndKept) {
    auto r = craft({{0, 1}, {0, 1}, {0, 1}}, 2);
    r->buildPoList[1]->machineType = 42;
    r->buildPoList[2]->floor = 17;
    r->heroPoList[1]->prefabIdx = 99;
    Log::resetErrorCount();
    start(r);
    EXPECT_EQ(crew().size(), 1u);
    EXPECT_EQ(machines().size(), 1u);
    EXPECT_EQ(record().heroPoList.size(), 2u);
    EXPECT_EQ(record().heroPoList[1]->prefabIdx, 99);
    EXPECT_EQ(record().buildPoList.size(), 3u);
    EXPECT_EQ(record().buildPoList[1]->machineType, 42);
    EXPECT_EQ(record().buildPoList[2]->floor, 17);
    EXPECT_EQ(Log::errorCount(), 3);  // one line for each record left out
}

TEST_F(CombatTest, ARaiderThatHasLeftStrikesNoOneAndIsNoLongerATargetOrAKill) {
    // Crew fighting raiders that are too tough to fall before the raid's time runs out.
    start(craft({{0, 1}, {2, 1}}, 4), 7, true);
    for (int i = 0; i < 200 && !RandomEventAI::instance->isFilght; ++i)
        RandomEventAI::instance->enemyEventUpdate();
    ASSERT_TRUE(RandomEventAI::instance->isFilght);
    std::vector<Hero*> raiders = boat().EnemyList;
    std::vector<std::string> names;
    for (Hero* e : raiders) {
        e->heroPo->curBa = 1000000;
        names.push_back(e->traceName);
    }
    for (Hero* h : crew()) h->heroPo->curBa = 1000000;  // nobody is knocked out meanwhile
    run(20);
    ASSERT_FALSE(events("Hit").empty());
    const int32_t kills0 = AchiProgress::getAchiByType(AchiType::Kills)
                               ? AchiProgress::getAchiByType(AchiType::Kills)->dataCount
                               : 0;
    // The raid's time is up on the next frame.
    RandomEventAI::instance->flightTime = Time::realtimeSinceStartup() - RandomEventAI::kRaidLength - 1;
    run(0.02);
    ASSERT_FALSE(RandomEventAI::instance->isFilght);
    ASSERT_EQ(events("runOff").size(), raiders.size());
    const double leftAt = events("runOff").back()["t"];
    for (Hero* e : raiders) EXPECT_TRUE(e->isRunOff);
    // A departed raider is not even struck by a blow dealt straight at it.
    const int32_t life = raiders[0]->heroPo->curBa;
    EXPECT_TRUE(HeroUtils2::Hit(*crew()[0], *raiders[0]));
    EXPECT_EQ(raiders[0]->heroPo->curBa, life);
    run(2.9);
    for (const auto& hit : events("Hit")) {
        if (hit["t"].get<double>() <= leftAt) continue;
        for (const std::string& n : names) {
            EXPECT_NE(hit["striker"], n) << hit.dump();
            EXPECT_NE(hit["target"], n) << hit.dump();
        }
    }
    // No crew member still aims at one, and no kill was paid for them.
    for (Hero* h : crew()) {
        if (!h->curAction || h->curAction->type != MyActionType::Fight) continue;
        for (Hero* e : raiders) EXPECT_NE(h->curAction->enemy.get(), e);
    }
    EXPECT_EQ(AchiProgress::getAchiByType(AchiType::Kills)
                  ? AchiProgress::getAchiByType(AchiType::Kills)->dataCount
                  : 0,
              kills0);
}
