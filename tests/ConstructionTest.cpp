// Building, upgrading, selling and moving machines on a whole ship: the save record, the floors' lists, the
// bonus totals, the stock, and the crew bound to a machine that is sold.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "ShipFixture.h"
#include "core/BuildPanelPo.h"
#include "crew/MyAction.h"
#include "machines/Construction.h"
#include "machines/MachineUtils.h"
#include "machines/Placement.h"
#include "machines/Research.h"
#include "core/MyI18N.h"
#include "machines/panels/BuildItem.h"
#include "machines/panels/BuildPanel.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "machines/panels/UpPanel.h"
#include "platform/ui/UIButton.h"
#include "machines/MachineFormulas.h"
#include "platform/Button.h"
#include "platform/ui/Label.h"
#include "ui/MsgBoxUI.h"
#include "platform/GameObject.h"

namespace {
// Runs building, upgrading, selling and moving against a real ship, and checks that the places
// that know about a machine stay in step: the saved record, the floor's list, the bonus totals and
// the crew's actions. Each test starts from a crafted record whose pairs give machine type and
// floor, followed by the number of crew. It then calls Construction and Placement directly, or in
// the last test goes through the build panel, and reads the results back. Lists and balances
// change within the call, while the machine object itself goes away only when a frame runs.
class ConstructionTest : public ShipFixture {
  protected:
    // The at() call makes a floor number outside the list throw instead of reading stray memory.
    BoatFloor& floor(int k) { return *boat().boatFloorList.at(static_cast<std::size_t>(k)); }
    // The box corners are offsets from the floor's object, so their average is added to its
    // position. Corners at x -10 and 10 on a floor at x 3 give x 3.
    glm::vec3 boxMiddle(int k) {
        BoatFloor& f = floor(k);
        return f.gameObject().position() + (f.buildBoxPos1 + f.buildBoxPos2) * 0.5f;
    }
    // An action can be held as the current one, the last one or a queued one, so all three are
    // searched. Only addresses are compared, and empty action pointers never match. Pass a real
    // machine: null would match an action that has no machine.
    bool refersTo(const Hero& h, const Machine* m) {
        auto on = [m](const std::shared_ptr<MyAction>& a) { return a && a->machine.get() == m; };
        return on(h.curAction) || on(h.lastAction) || std::any_of(h.aStack.begin(), h.aStack.end(), on);
    }
};

TEST_F(ConstructionTest, BuildingTakesOneFromStockAndMakesALevelOneRecordOnTheFloorInView) {
    start(craft({{0, 1}}, 0));
    // An empty stock builds nothing.
    EXPECT_EQ(Construction::build(0, boxMiddle(1)).machine, nullptr);
    // Build spends from haveCount, so one unit allows exactly one build and the count must be 0
    // afterwards.
    Research::ensureRecord(0).haveCount = 1;
    gc().changeFloor(2);
    // Counted after the stock and floor are set up, so that only saves made from the build onwards
    // can raise it.
    const int saves = DataManager::instance->saveCount();
    const Construction::BuildResult r = Construction::build(0, boxMiddle(2));
    ASSERT_NE(r.machine, nullptr);
    EXPECT_FALSE(r.grantedMagicCircle);
    EXPECT_EQ(Research::recordOf(0)->haveCount, 0);
    // One crafted machine plus the one just built. The refused build above must have left no
    // record behind.
    ASSERT_EQ(record().buildPoList.size(), 2u);
    const BuildPo& po = *record().buildPoList.back();
    EXPECT_EQ(po.floor, 2);
    EXPECT_EQ(po.level, 1);
    EXPECT_EQ(po.position, boxMiddle(2));
    // The machine and the save list share one record object, so a level changed through the
    // machine is already in the record to be saved.
    EXPECT_EQ(r.machine->buildPo.get(), record().buildPoList.back().get());
    EXPECT_EQ(floor(2).machineList, std::vector<Machine*>{r.machine});
    EXPECT_GT(DataManager::instance->saveCount(), saves);
}

TEST_F(ConstructionTest, BonusTotalsFollowBuildUpgradeAndSaleOfCirclesAndTables) {
    start(craft({{0, 1}}, 0));
    Research::ensureRecord(7).haveCount = 1;
    Research::ensureRecord(8).haveCount = 1;
    // Offsets of -8 and 8 along x keep the circle and the table 16 units apart inside the same
    // box.
    Machine* circle = Construction::build(7, boxMiddle(1) + glm::vec3(-8, 0, 0)).machine;
    Machine* table = Construction::build(8, boxMiddle(1) + glm::vec3(8, 0, 0)).machine;
    ASSERT_TRUE(circle && table);
    // The m totals come from the circle and the p totals from the table, as the two sales below
    // show: each clears its own group.
    EXPECT_EQ(gc().m1, 5);
    EXPECT_EQ(gc().m3, 5);
    EXPECT_EQ(gc().pa, 1);
    EXPECT_EQ(gc().pd, 1);
    EXPECT_EQ(gc().pc, 0);
    // Balances far above the prices, so neither upgrade can be refused for lack of funds.
    record().money = 10000000;
    record().diamond = 100000;
    record().iron = 100000;
    // Written straight into the record to skip 23 upgrades. The totals catch up at the next
    // upgrade, which works from the new level.
    circle->buildPo->level = 24;
    ASSERT_TRUE(Construction::upgrade(*circle));  // level 25: the share grows by one
    EXPECT_EQ(circle->level(), 25);
    EXPECT_EQ(gc().m2, 6);
    ASSERT_TRUE(Construction::upgrade(*circle));  // level 26: no change
    EXPECT_EQ(gc().m2, 6);
    // Read after the upgrades, which charge the balance, so the difference below is the refund
    // alone.
    const int32_t money = record().money;
    Construction::sell(*circle);
    EXPECT_EQ(gc().m1, 0);
    EXPECT_EQ(gc().m2, 0);
    EXPECT_EQ(gc().m3, 0);
    // The refund is 250 for each level plus one more: level 26 gives 250 * 27 = 6750.
    EXPECT_EQ(record().money, money + 250 * 27);
    Construction::sell(*table);
    EXPECT_EQ(gc().pb, 0);
}

TEST_F(ConstructionTest, AShortBalanceUpgradesNothing) {
    start(craft({{0, 1}}, 0));
    Machine* m = machines().at(0);
    // The first upgrade costs 50. One coin less must be refused without a save, and exactly 50
    // must be accepted and leave 0.
    record().money = 49;
    const int saves = DataManager::instance->saveCount();
    EXPECT_FALSE(Construction::upgrade(*m));
    EXPECT_EQ(m->level(), 1);
    EXPECT_EQ(record().money, 49);
    EXPECT_EQ(DataManager::instance->saveCount(), saves);
    record().money = 50;
    EXPECT_TRUE(Construction::upgrade(*m));
    EXPECT_EQ(m->level(), 2);
    EXPECT_EQ(record().money, 0);
}

// A machine at the 32-bit top level has no next level: nothing is charged, the level stays, and the
// machine panel's upgrade button does not react.
TEST_F(ConstructionTest, AMachineAtTheTopLevelIsNotUpgradedNorCharged) {
    auto rec = craft({{0, 1}, {7, 1}}, 0);
    // Set before start() so the ship is built from these levels. One below the maximum leaves room
    // for a single upgrade.
    for (auto& po : rec->buildPoList) po->level = INT32_MAX - 1;
    rec->money = rec->diamond = rec->iron = INT32_MAX;
    start(rec);
    for (Machine* m : machines()) {
        SCOPED_TRACE(static_cast<int>(m->machineType));
        ASSERT_TRUE(Construction::upgrade(*m));  // the last level there is
        EXPECT_EQ(m->level(), INT32_MAX);
        // The successful upgrade was charged, so the balances are filled again. Any charge by the
        // refused one would then show as a drop.
        record().money = record().diamond = record().iron = INT32_MAX;
        EXPECT_FALSE(Construction::upgrade(*m));
        EXPECT_EQ(m->level(), INT32_MAX);
        EXPECT_EQ(record().money, INT32_MAX);
        EXPECT_EQ(record().diamond, INT32_MAX);
        EXPECT_EQ(record().iron, INT32_MAX);
        UpPanel::instance->open(*m);
        EXPECT_FALSE(UpPanel::instance->upButton->interactable);
    }
    // The magic circle's share at the top level, summed without wrapping.
    EXPECT_EQ(gc().m1, MachineFormulas::calcFZ(INT32_MAX).i);
}

TEST_F(ConstructionTest, SellingALevelThreeMachineRefundsAThousandAndDropsItsRecord) {
    start(craft({{0, 1}, {2, 1}}, 0));
    Machine* m = machines().at(0);
    m->buildPo->level = 3;
    // 250 * (3 + 1) = 1000. The quote must equal what sell() pays out below.
    EXPECT_EQ(Construction::refund(*m), 1000);
    const int32_t money = record().money;
    Construction::sell(*m);
    EXPECT_EQ(record().money, money + 1000);
    ASSERT_EQ(record().buildPoList.size(), 1u);
    EXPECT_EQ(record().buildPoList[0]->machineType, 2);
    EXPECT_EQ(floor(1).machineList.size(), 1u);
    // The record and the floor's list shrink during the sale, but the machine is counted as gone
    // only after a frame has run.
    run(0.04);
    EXPECT_EQ(machines().size(), 1u);
}

// The four ways a crew member can be bound to a machine: working there, walking to it, booked with the work
// still queued, and waiting in its queue. A sale releases all four and nothing refers to it afterwards.
TEST_F(ConstructionTest, SellingReleasesCrewWorkingWalkingBookedAndWaiting) {
    start(craft({{0, 1}, {2, 1}}, 4));
    Machine* m = firstOfKind(MachineType::m1_水晶);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(crew().size(), 4u);
    Hero& working = *crew()[0];
    Hero& walking = *crew()[1];
    Hero& booked = *crew()[2];
    Hero& waiting = *crew()[3];

    // Working takes three steps: the action, the booking and the start. The walking member below
    // stops after the booking.
    working.curAction = MyAction::Work(m);
    MachineUtils::bookWork(*m, working);
    MachineUtils::startWork(*m, working);
    // The call needs both outputs, but their values are not read here.
    glm::vec3 target;
    float offset;
    MachineUtils::getWorkPosition(*m, working, target, offset);
    walking.curAction = MyAction::Work(m);
    MachineUtils::bookWork(*m, walking);
    // The work is only queued behind a patrol, so the sale has to search the queue and remove that
    // entry without ending the patrol.
    booked.curAction = MyAction::Patrol();
    booked.pushAction(MyAction::Work(m));
    MachineUtils::bookWork(*m, booked);
    // Same current action as the walking member, but entered in the wait list instead of being
    // booked.
    waiting.curAction = MyAction::Work(m);
    MachineUtils::waitWork(*m, waiting);
    // Three members have booked, yet only one of the two places is taken: a booking alone does not
    // use up a place.
    ASSERT_EQ(m->workPosStack.size(), 1u);

    // No frame runs between the sale and the checks on m, so the pointer is still valid. After
    // run(2) it must not be used.
    Construction::sell(*m);
    // Before the machine is gone at the end of the frame: every place back, every list empty.
    EXPECT_EQ(m->workPosStack.size(), 2u);
    EXPECT_TRUE(m->useWorkPosDict.empty());
    EXPECT_TRUE(m->workList.empty());
    EXPECT_TRUE(m->waitList.empty());
    EXPECT_TRUE(m->gotoList.empty());
    for (Hero* h : crew()) EXPECT_FALSE(refersTo(*h, m)) << h->traceName;
    EXPECT_EQ(working.curAction, nullptr);
    EXPECT_EQ(walking.curAction, nullptr);
    EXPECT_EQ(waiting.curAction, nullptr);
    EXPECT_NE(booked.curAction, nullptr);  // its patrol goes on

    // The next decisions run and the ship goes on without the machine.
    run(2);
    for (Hero* h : crew())
        EXPECT_TRUE(h->curAction || !h->aStack.empty()) << h->traceName;
}

TEST_F(ConstructionTest, ACycleRunningDuringAnUpgradePaysAtItsEnd) {
    start(craft({{0, 1}}, 1), 3, true);
    Machine* m = machines().at(0);
    record().money = 100000;
    // Wait for the crew member to start work at the crystal generator.
    for (int i = 0; i < 3000 && m->useWorkPosDict.empty(); ++i) run(0.02);
    // The wait covers at most 3000 * 0.02 = 60 seconds. This stops the test before front() is
    // called on an empty list.
    ASSERT_FALSE(m->useWorkPosDict.empty());
    Hero* worker = m->useWorkPosDict.front().first;
    ASSERT_TRUE(Construction::upgrade(*m));
    // The upgrade must leave the worker in its place, or the cycle would end without pay.
    EXPECT_TRUE(MachineUtils::holdsPlace(*m, *worker));
    // Read after the upgrade was paid for, so that its cost does not hide the yield.
    const int32_t before = record().money;
    for (int i = 0; i < 1000 && MachineUtils::holdsPlace(*m, *worker); ++i) run(0.02);
    EXPECT_FALSE(MachineUtils::holdsPlace(*m, *worker));
    bool paid = false;
    // One paid finish is enough, and an event without the field counts as paid.
    for (const auto& e : events("finishWork")) paid = paid || e.value("paid", true);
    EXPECT_TRUE(paid);
    EXPECT_GT(record().money, before);
}

TEST_F(ConstructionTest, AMoveToAnotherFloorMovesTheRecordAndTheListEntry) {
    start(craft({{0, 1}, {2, 1}}, 0));
    Machine* m = machines().at(0);
    // The preview is a second machine object. The original is only hidden and keeps its record
    // until moveTo() changes it.
    Machine& preview = Construction::makePreview(*m, m->gameObject().position());
    m->gameObject().setActive(false);
    Placement::begin(preview);
    EXPECT_TRUE(gc().isBuilding);
    EXPECT_EQ(gc().buildingObj, &preview);
    gc().changeFloor(3);  // the preview follows to the middle of the new floor's build box
    EXPECT_EQ(preview.gameObject().position(), boxMiddle(3));
    EXPECT_TRUE(preview.placementValid);
    // Copied before Placement::end() lets go of the preview, which is not touched after that.
    const glm::vec3 at = preview.gameObject().position();
    Placement::end();
    EXPECT_FALSE(gc().isBuilding);
    EXPECT_EQ(gc().buildingObj, nullptr);
    Construction::moveTo(*m, at);
    EXPECT_EQ(m->buildPo->floor, 3);
    EXPECT_EQ(m->buildPo->position, at);
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_EQ(floor(1).machineList.size(), 1u);
    EXPECT_EQ(floor(3).machineList, std::vector<Machine*>{m});
}

TEST_F(ConstructionTest, FloorZeroIsAlwaysBlockedAndAnotherMachineBlocksTheSpot) {
    start(craft({{0, 1}}, 0));
    Machine* placed = machines().at(0);
    Machine& preview = Construction::makePreview(*Construction::templateOf(0), boxMiddle(1) + glm::vec3(8, 0, 0));
    Placement::begin(preview);
    EXPECT_TRUE(preview.placementValid);
    // The shared material mirrors the verdict for the player: 0 when the spot is free, 1 when it
    // is blocked.
    EXPECT_EQ(gc().selectMaterial->getFloat(Machine::kBlockedProperty), 0.0f);
    preview.gameObject().setPosition(placed->gameObject().position() + glm::vec3(1, 0, 0));
    // Moving the object does not refresh the verdict by itself here, so the check is called by
    // hand.
    preview.checkBuild();
    EXPECT_FALSE(preview.placementValid);
    EXPECT_EQ(gc().selectMaterial->getFloat(Machine::kBlockedProperty), 1.0f);
    // No machine stands on floor 0, so the refusal there comes from the floor and not from a
    // neighbour.
    gc().changeFloor(0);
    EXPECT_FALSE(preview.placementValid);
    Placement::end();
}

TEST_F(ConstructionTest, TheFifthMachineOnTheShipGrantsOneMagicCircleOnce) {
    start(craft({{0, 1}, {2, 1}, {1, 1}}, 0));
    // Three crafted machines and a stock of three take the ship through 4, 5 and 6.
    Research::ensureRecord(2).haveCount = 3;
    EXPECT_FALSE(Construction::build(2, boxMiddle(1) + glm::vec3(0, 0, 6)).grantedMagicCircle);  // 4 machines
    // recordOf() returns null for a type without a record, so the grant at the fifth machine must
    // also create it.
    EXPECT_EQ(Research::recordOf(7), nullptr);
    EXPECT_TRUE(Construction::build(2, boxMiddle(1) + glm::vec3(6, 0, 6)).grantedMagicCircle);  // 5
    ASSERT_NE(Research::recordOf(7), nullptr);
    EXPECT_EQ(Research::recordOf(7)->haveCount, 1);
    EXPECT_FALSE(Construction::build(2, boxMiddle(1) + glm::vec3(-6, 0, 6)).grantedMagicCircle);  // 6
    EXPECT_EQ(Research::recordOf(7)->haveCount, 1);
}

// A ship brought in with six machines passes the milestone with its first build: the tip names the
// seven machines it has, not five.
TEST_F(ConstructionTest, TheMagicCircleTipSaysHowManyMachinesTheShipHas) {
    auto rec = craft({{0, 1}, {2, 1}, {1, 1}, {3, 2}, {4, 2}, {5, 2}}, 0);
    rec->isFirst = 1;  // told its story
    start(rec);
    MyI18N::Instance().change(LanguageType::English);
    // Type 2 in the records is the enumerator m3_床: the numbers in the enumerator names run one
    // ahead of the stored types.
    Research::ensureRecord(2).haveCount = 1;
    BuildPanel::instance->open();
    run(0.6);
    BuildItem* bed = nullptr;
    for (BuildItem* item : BuildPanel::instance->BuildItemList)
        if (item->machine && item->machine->machineType == MachineType::m3_床) bed = item;
    ASSERT_NE(bed, nullptr);
    bed->preBuild();
    ASSERT_NE(Placement::preview(), nullptr);
    Placement::preview()->gameObject().setPosition(boxMiddle(1) + glm::vec3(0, 0, 6));  // a free spot
    Placement::preview()->checkBuild();
    run(0.6);
    ASSERT_TRUE(Placement::preview()->placementValid);
    // Confirming through the button, not through Construction::build(), is what brings up the tip
    // checked below.
    PreviewBuildButtons::instance->ok->click();
    run(0.6);
    EXPECT_EQ(machines().size(), 7u);
    ASSERT_NE(MsgBoxUI::instance, nullptr);
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_contentText->text,
              "Your ship has 7 machines: you are given a Magic circle! Build it from the build panel.");
}
}  // namespace
