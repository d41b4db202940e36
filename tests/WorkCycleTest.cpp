// The work cycle on real machines: places, queues, hand-over, pay-out by kind, the space net's catch,
// the placement test and the ship-wide shares of magic circles and offering tables.
#include "ShipFixture.h"
#include "crew/FloatingTextLog.h"
#include "crew/HeroDataUtils.h"
#include "crew/HeroUtils2.h"
#include "crew/HudHero.h"
#include "machines/MachineUtils.h"
#include "platform/Button.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"

namespace {
class WorkCycleTest : public ShipFixture {
  protected:
    // Puts a crew member straight into a work step at `m`, as the step runner does on arrival.
    void startAt(Machine& m, Hero& h) {
        h.curAction = MyAction::Work(&m);
        h.curAction->isStart = true;
        h.aStack.clear();
        MachineUtils::startWork(m, h);
        glm::vec3 target;
        float offset = 0;
        MachineUtils::getWorkPosition(m, h, target, offset);
    }
    // Texts rising above a crew member, newest last.
    std::vector<std::string> texts(Hero& h) {
        std::vector<std::string> out;
        for (TextLabel* t : h.hudHero->gameObject().getComponentsInChildren<TextLabel>(true))
            out.push_back(t->text);
        return out;
    }
};
}  // namespace

TEST_F(WorkCycleTest, APlaceIsTakenFromTheTopAndGivenBackOnFinishOrInterrupt) {
    start(craft({{0, 1}}, 2));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& m = *firstOfKind(MachineType::m1_水晶);
    ASSERT_EQ(m.workPosReadList.size(), 2u);
    Hero& a = *crew()[0];
    Hero& b = *crew()[1];
    startAt(m, a);
    // The first to start takes the highest-numbered place.
    ASSERT_EQ(m.useWorkPosDict.size(), 1u);
    EXPECT_EQ(m.useWorkPosDict[0].second, m.workPosReadList[1]);
    startAt(m, b);
    EXPECT_FALSE(MachineUtils::canWork(m));
    EXPECT_TRUE(m.workPosStack.empty());
    MachineUtils::interruptWork(b);  // no pay, place back
    EXPECT_EQ(m.workPosStack.size(), 1u);
    EXPECT_EQ(m.workList.size(), 1u);
    const int32_t money = record().money;
    MachineUtils::finishWork(m, a);
    EXPECT_EQ(record().money, money + 8);
    EXPECT_EQ(m.workPosStack.size(), 2u);
    EXPECT_TRUE(m.workList.empty());
}

TEST_F(WorkCycleTest, AWorkerWithoutAPlaceIsPaidNothingAndHandsNothingOver) {
    start(craft({{1, 1}}, 3));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& m = *firstOfKind(MachineType::m2_铁炉);
    Hero& a = *crew()[0];
    Hero& b = *crew()[1];
    Hero& c = *crew()[2];
    m.workPosStack.clear();  // every place taken by somebody else
    startAt(m, a);
    EXPECT_TRUE(a.curAction->machine.get() == &m);
    MachineUtils::waitWork(m, c);
    const int32_t iron = record().iron;
    MachineUtils::finishWork(m, a);
    EXPECT_EQ(record().iron, iron);
    EXPECT_EQ(m.waitList.size(), 1u);  // c still waits
    (void)b;
}

TEST_F(WorkCycleTest, TheFirstWaiterIsHandedTheFreedPlace) {
    start(craft({{2, 1}}, 3));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& bed = *firstOfKind(MachineType::m3_床);
    Hero& a = *crew()[0];
    Hero& b = *crew()[1];
    Hero& c = *crew()[2];
    startAt(bed, a);
    MachineUtils::waitWork(bed, b);
    MachineUtils::waitWork(bed, c);
    MachineUtils::waitWork(bed, b);  // once only
    EXPECT_EQ(bed.waitList.size(), 2u);
    a.heroPo->curBa = 1;
    a.heroPo->curBb = 0;
    MachineUtils::finishWork(bed, a);
    // Sleep gives back full life and stamina.
    EXPECT_EQ(a.heroPo->curBa, HeroDataUtils::getMaxBa(a));
    EXPECT_EQ(a.heroPo->curBb, HeroDataUtils::getMaxBb(a));
    ASSERT_EQ(bed.waitList.size(), 1u);
    EXPECT_EQ(bed.waitList[0], &c);
    ASSERT_TRUE(b.curAction);
    EXPECT_EQ(b.curAction->type, MyActionType::Work);
    EXPECT_EQ(b.curAction->machine.get(), &bed);
    EXPECT_FALSE(b.curAction->isStart);
}

TEST_F(WorkCycleTest, HandingOverReleasesWhatTheWaiterHeldElsewhere) {
    start(craft({{0, 1}, {1, 1}}, 2));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& crystal = *firstOfKind(MachineType::m1_水晶);
    Machine& furnace = *firstOfKind(MachineType::m2_铁炉);
    Hero& a = *crew()[0];
    Hero& b = *crew()[1];
    startAt(crystal, a);
    MachineUtils::waitWork(crystal, b);  // b queued, gave up waiting and went to the furnace
    startAt(furnace, b);
    MachineUtils::finishWork(crystal, a);
    EXPECT_EQ(b.curAction->machine.get(), &crystal);
    EXPECT_TRUE(furnace.workList.empty());
    EXPECT_EQ(furnace.workPosStack.size(), furnace.workPosReadList.size());
}

TEST_F(WorkCycleTest, PayOutTextsFollowTheLanguageAndTheKind) {
    start(craft({{0, 1}, {1, 1}, {3, 1}, {4, 1}, {2, 1}}, 1));
    RandomEventAI::instance->enemyTime = 1e9;
    Hero& h = *crew()[0];
    struct Case {
        MachineType kind;
        const char* text;
    } cases[] = {{MachineType::m1_水晶, "+8Gold,+1Diamond"},
                 {MachineType::m2_铁炉, "+1Iron"},
                 {MachineType::m4_练功房, "+1Strong"},
                 {MachineType::m5_图书馆, "+1Knowledge"},
                 {MachineType::m3_床, "SP recovery"}};
    for (const Case& c : cases) {
        Machine& m = *firstOfKind(c.kind);
        startAt(m, h);
        MachineUtils::finishWork(m, h);
        ASSERT_FALSE(texts(h).empty());
        EXPECT_EQ(texts(h).back(), c.text);
    }
    // The texts rise for two seconds and are gone.
    run(2.1);
    EXPECT_TRUE(texts(h).empty());
}

TEST_F(WorkCycleTest, PayOutTextsGoThroughTheInstalledSinkAndNoWhereElse) {
    start(craft({{0, 1}, {2, 1}}, 1));
    RandomEventAI::instance->enemyTime = 1e9;
    Hero& h = *crew()[0];
    const GameController& gc = GameController::get();
    {
        FloatingTextLog log;
        for (MachineType kind : {MachineType::m1_水晶, MachineType::m3_床}) {
            Machine& m = *firstOfKind(kind);
            startAt(m, h);
            MachineUtils::finishWork(m, h);
        }
        HeroDataUtils::spawnText(h, gc.textPrefab_提示, "patrol...", 5);
        ASSERT_EQ(log.shown.size(), 3u);
        EXPECT_EQ(log.shown[0].text, "+8Gold,+1Diamond");
        EXPECT_EQ(log.shown[0].hero, &h);
        EXPECT_TRUE(log.shown[0].rising);
        EXPECT_EQ(log.shown[1].text, "SP recovery");
        EXPECT_EQ(log.shown[1].templ, gc.textPrefab_提示);
        EXPECT_FALSE(log.shown[2].rising);
        EXPECT_EQ(log.shown[2].seconds, 5.0f);
        // The log took them all: nothing floats in the world.
        EXPECT_TRUE(texts(h).empty());
    }
    // Once the log is gone the world shows the texts again.
    HeroDataUtils::spawnText(h, gc.textPrefab_提示, "patrol...", 5);
    EXPECT_EQ(texts(h), std::vector<std::string>{"patrol..."});
}

TEST_F(WorkCycleTest, TheResearchInstituteBreaksDownOneSpaceJunkIntoBaseItems) {
    start(craft({{5, 1}}, 1));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& lab = *firstOfKind(MachineType::m6_研究所);
    Hero& h = *crew()[0];
    auto& bag = record().bagItemPoList;
    bag = {BagItemPo{3}, BagItemPo{15}, BagItemPo{14}};
    startAt(lab, h);
    DataManager::instance->flushIfDirty();
    MachineUtils::finishWork(lab, h);
    // The changed bag is written at the frame's end, so a quit does not bring the junk back.
    EXPECT_TRUE(DataManager::instance->isDirty());
    ASSERT_GE(bag.size(), 3u);
    ASSERT_LE(bag.size(), 5u);
    EXPECT_EQ(bag[0].itemType, 3);
    EXPECT_EQ(bag[1].itemType, 14);  // the first junk went, the second stays
    for (std::size_t i = 2; i < bag.size(); ++i) {
        bool base = false;
        for (const BagItem& b : gc().BagItemBaseList)
            base |= static_cast<int32_t>(b.itemType) == bag[i].itemType;
        EXPECT_TRUE(base) << bag[i].itemType;
    }
    // Nothing to break down: nothing happens.
    bag = {BagItemPo{3}};
    startAt(lab, h);
    MachineUtils::finishWork(lab, h);
    EXPECT_EQ(bag.size(), 1u);
}

TEST_F(WorkCycleTest, TheSpaceNetCatchesOnceAMinuteAndSaves) {
    start(craft({{6, 1}, {0, 1}}, 0));
    RandomEventAI::instance->enemyTime = 1e9;
    const int saves0 = DataManager::instance->saveCount();
    run(60 * 40);
    const auto& bag = record().bagItemPoList;
    // 40 rolls, each catching with a chance of one half.
    EXPECT_GT(bag.size(), 8u);
    EXPECT_LT(bag.size(), 34u);
    EXPECT_GT(DataManager::instance->saveCount(), saves0);
    bool junk = false;
    for (const BagItemPo& b : bag) junk |= b.itemType >= 14;
    EXPECT_TRUE(junk);  // the research institute always has something to break down eventually
}

TEST_F(WorkCycleTest, MagicCirclesAndOfferingTablesSumTheirShares) {
    auto r = craft({{7, 1}, {7, 2}, {8, 3}}, 0);
    r->buildPoList[0]->level = 1;
    r->buildPoList[1]->level = 30;
    r->buildPoList[2]->level = 50;
    start(r);
    EXPECT_EQ(gc().m1, 11);
    EXPECT_EQ(gc().m2, 11);
    EXPECT_EQ(gc().m3, 11);
    EXPECT_EQ(gc().pa, 3);
    EXPECT_EQ(gc().pb, 3);
    EXPECT_EQ(gc().pd, 3);
    EXPECT_EQ(gc().pc, 0);
}

TEST_F(WorkCycleTest, PlacementIsRefusedOnFloorZeroAndNextToAnotherMachine) {
    start(craft({{0, 1}}, 0));
    Machine& placed = *firstOfKind(MachineType::m1_水晶);
    Button ok("ok");
    Machine::confirmButton = &ok;
    GameObject& preview =
        scenario->world().world().instantiate(gc().MachinePrefabList[1]->gameObject(), nullptr,
                                              placed.gameObject().position() + glm::vec3(30, 0, 0));
    Machine& p = *preview.getComponent<Machine>();
    gc().floor = 1;
    p.checkBuild();
    EXPECT_TRUE(ok.interactable);
    EXPECT_FLOAT_EQ(gc().selectMaterial->getFloat(Machine::kBlockedProperty), 0);
    preview.setPosition(placed.gameObject().position() + glm::vec3(1, 0, 0));
    p.checkBuild();
    EXPECT_FALSE(ok.interactable);
    EXPECT_FLOAT_EQ(gc().selectMaterial->getFloat(Machine::kBlockedProperty), 1);
    preview.setPosition(placed.gameObject().position() + glm::vec3(30, 0, 0));
    gc().floor = 0;
    p.checkBuild();
    EXPECT_FALSE(ok.interactable);
    Machine::confirmButton = nullptr;
}

TEST_F(WorkCycleTest, SleepBarsEmptyTheWorkBarAndFillStaminaOverTheSleep) {
    start(craft({{2, 1}}, 1));
    RandomEventAI::instance->enemyTime = 1e9;
    Hero& h = *crew()[0];
    HudHero& hud = *h.hudHero;
    hud.tili->size.x = 0.5f;
    hud.intoWorkMode(10, h, true);
    EXPECT_EQ(hud.mode, 1);
    EXPECT_TRUE(hud.work->visible());
    EXPECT_FLOAT_EQ(hud.work->size.x, 4.88f);
    run(5);
    EXPECT_GT(hud.work->size.x, 0.1f);
    EXPECT_LT(hud.work->size.x, 4.8f);
    run(5.1);
    EXPECT_FLOAT_EQ(hud.work->size.x, 0);
    EXPECT_FLOAT_EQ(hud.tili->size.x, 3.0f);
    EXPECT_EQ(hud.mode, 0);
    EXPECT_FALSE(hud.work->visible());
    // Working at half life moves the stamina bar to half.
    h.heroPo->curBa = HeroDataUtils::getMaxBa(h) / 2;
    hud.intoWorkMode(4, h, false);
    run(4.1);
    EXPECT_NEAR(hud.tili->size.x, 1.5f, 0.05f);
    // The blow timer bar shows the time to the next blow.
    h.as_left = 0.5f;
    h.lateUpdate();
    EXPECT_FLOAT_EQ(hud._as->size.x, 1.5f);
}

TEST_F(WorkCycleTest, AWorkActionThatRunsOutGivesItsPlaceBackAndAPlaceIsNeverHeldTwice) {
    start(craft({{0, 1}}, 1));
    RandomEventAI::instance->enemyTime = 1e9;
    Machine& m = *firstOfKind(MachineType::m1_水晶);
    Hero& h = *crew()[0];
    startAt(m, h);
    // Starting again at the same machine keeps the one place it has.
    glm::vec3 target;
    float offset = 0;
    MachineUtils::getWorkPosition(m, h, target, offset);
    EXPECT_EQ(m.useWorkPosDict.size(), 1u);
    EXPECT_EQ(m.workPosStack.size(), 1u);
    // The action's time runs out while the place is held: the place comes back.
    h.curAction->curTime = 0.01f;
    EXPECT_TRUE(HeroUtils2::noTime(h, 0.02f));
    EXPECT_TRUE(m.useWorkPosDict.empty());
    EXPECT_EQ(m.workPosStack.size(), 2u);
    EXPECT_TRUE(m.workList.empty());
}

TEST_F(WorkCycleTest, TheTraceTellsANormalEndOfWorkFromAnInterruptedOne) {
    start(craft({{0, 1}, {1, 1}}, 2), 3, true);
    Machine& m = *firstOfKind(MachineType::m1_水晶);
    Hero& h = *crew().at(0);
    // Cut short while working: the place was still held.
    startAt(m, h);
    MachineUtils::interruptWork(h);
    // A paid cycle, then the action ends with its steps done.
    startAt(m, h);
    MachineUtils::finishWork(m, h);
    MachineUtils::interruptWork(h);
    std::vector<bool> flags;
    for (const auto& e : events("interruptWork"))
        if (e["hero"] == h.traceName) flags.push_back(e.at("interrupted").get<bool>());
    ASSERT_GE(flags.size(), 2u);
    EXPECT_TRUE(flags[flags.size() - 2]);
    EXPECT_FALSE(flags.back());
}
