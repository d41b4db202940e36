/*
 * Runs the shipped world on a simulated clock and checks the game controller: which floor is
 * shown, where the camera heads, which floor buttons are visible, and when play time is counted
 * and saved. A test calls startWorld() and then drives the controller directly, by clicks, or by
 * letting frames pass with run(). The record is reached through DataManager::instance, and `store`
 * shows what was really saved.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "GameFixture.h"
#include "app/WorldAssembly.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "rewards/AchiProgress.h"

namespace {
// The world is built by startWorld() and not during set-up, so a test can first put a record of
// its own into the store.
class GameControllerTest : public GameFixture {
  protected:
    // Builds the shipped world and runs `seconds` of frames of 0.02 s on the simulated clock.
    void startWorld() {
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        run(0.02);
    }
    void run(double seconds) {
        // The small addition makes up for rounding: 30.98 / 0.02 may come out just below 1549, and
        // the cast would then drop a frame.
        const long long frames = static_cast<long long>(seconds / 0.02 + 1e-9);
        for (long long i = 0; i < frames; ++i) {
            clock.advance(0.02);
            world.frame(0.02);
        }
    }
    GameController& gc() { return world.controller(); }
    std::vector<bool> visibleButtons() {
        std::vector<bool> v;
        for (auto* b : gc().floorButtonList) v.push_back(b->visible);
        return v;
    }
    WorldAssembly world;
};
}  // namespace

TEST_F(GameControllerTest, NewGameShowsFloorOneAndTheButtonsOfTheUnlockedFloors) {
    startWorld();
    EXPECT_EQ(GameController::instance, &gc());
    EXPECT_EQ(gc().gameStatus, GameStatus::Idle);
    EXPECT_EQ(gc().floor, 1);
    EXPECT_EQ(visibleButtons(), (std::vector<bool>{true, true, false, false, false, false}));
    ASSERT_EQ(world.boat().boatFloorList.size(), 6u);
    // Every shipped floor found its exit and machine container.
    for (BoatFloor* f : world.boat().boatFloorList) {
        ASSERT_NE(f->buildsTrans, nullptr);
        EXPECT_NE(f->exitPosition, glm::vec3(0));
    }
    // The view heads for the middle of floor 1's camera box.
    const BoatFloor& f1 = *world.boat().boatFloorList[1];
    const glm::vec3 p = f1.gameObject().position();
    // The box corners are relative to the floor, so p is added to each before the two are
    // averaged.
    EXPECT_EQ(gc().cameraTargetPos, (p + f1.cameraBoxPos1 + p + f1.cameraBoxPos2) / 2.0f);
    // The new game's machines stand inside floor 1's build box.
    for (const auto& b : DataManager::instance->saveDataPo->buildPoList) {
        // The two corners may be stored in either order, so each axis is sorted before the range
        // test.
        const glm::vec3 lo = p + glm::min(f1.buildBoxPos1, f1.buildBoxPos2);
        const glm::vec3 hi = p + glm::max(f1.buildBoxPos1, f1.buildBoxPos2);
        EXPECT_TRUE(b->position.x >= lo.x && b->position.x <= hi.x && b->position.z >= lo.z &&
                    b->position.z <= hi.z);
        EXPECT_FLOAT_EQ(b->position.y, p.y);
    }
    gc().restartGame();
    EXPECT_EQ(gc().gameStatus, GameStatus::Playing);
}

TEST_F(GameControllerTest, FloorButtonsColourAndSwitch) {
    startWorld();
    auto& buttons = gc().floorButtonList;
    EXPECT_TRUE(buttons[0]->click());
    EXPECT_EQ(gc().floor, 0);
    EXPECT_EQ(buttons[0]->imageColor, gc().floorButton_green_color);
    EXPECT_EQ(buttons[1]->imageColor, gc().floorButton_black_color);
    // The button of the floor already shown ends green.
    EXPECT_TRUE(buttons[0]->click());
    // The old and the new button are the same one here, so painting the old one black last would
    // leave it black.
    EXPECT_EQ(buttons[0]->imageColor, gc().floorButton_green_color);
    // Hidden buttons do not react until their floor is unlocked.
    EXPECT_FALSE(buttons[3]->click());
    DataManager::instance->saveDataPo->boatMaxFloor = 4;
    gc().refreshFloorButton();
    EXPECT_EQ(visibleButtons(), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(buttons[3]->click());
    EXPECT_EQ(gc().floor, 3);
}

TEST_F(GameControllerTest, AFloorOutsideTheShipLeavesTheViewAlone) {
    startWorld();
    const glm::vec3 before = gc().cameraTargetPos;
    // The error count is shared by the whole process, so it is cleared to make the 2 below stand
    // for the two calls.
    Log::resetErrorCount();
    gc().changeFloor(9);
    gc().changeFloor(-1);
    EXPECT_EQ(gc().floor, 1);
    EXPECT_EQ(gc().cameraTargetPos, before);
    EXPECT_EQ(Log::errorCount(), 2);
}

TEST_F(GameControllerTest, StoredLevelsOfZeroOrLessAreRebuiltAtLevelOne) {
    load();
    dm->saveDataPo->buildPoList[0]->level = 0;
    dm->saveDataPo->buildPoList[1]->level = -4;
    dm->saveData();
    // Drops the data manager that holds the changed levels, so the world has to get them back from
    // the store.
    dm.reset();
    startWorld();
    for (const auto& b : DataManager::instance->saveDataPo->buildPoList) EXPECT_EQ(b->level, 1);
    DataManager::instance->saveData();
    DataManager check;
    // A second manager reads the store afresh, which shows that the repaired levels were saved and
    // not only held in memory.
    check.loadData();
    for (const auto& b : check.saveDataPo->buildPoList) EXPECT_EQ(b->level, 1);
}

TEST_F(GameControllerTest, PlayTimeCountsInUnitsOf31Seconds) {
    startWorld();
    run(31.0 - 0.02);
    EXPECT_EQ(AchiProgress::getAchiByType(AchiType::PlayDuration游戏时长), nullptr);
    EXPECT_FALSE(store.hasKey(DataManager::kSaveKey));
    run(100.0 - 31.0);
    const AchiPo* po = AchiProgress::getAchiByType(AchiType::PlayDuration游戏时长);
    ASSERT_NE(po, nullptr);
    // About 100 seconds have passed: three full units, 3 * 31 = 93, while the remaining 7 seconds
    // are not counted yet.
    EXPECT_EQ(po->dataCount, 93);
    // Each unit is a save point.
    EXPECT_TRUE(store.hasKey(DataManager::kSaveKey));
}

TEST_F(GameControllerTest, ResetGameDataEmptiesTheStoreUntilTheNextSave) {
    startWorld();
    // Long enough to pass one unit of 31 seconds, whose save puts the key into the store.
    run(40);
    // Two keys beside the saved game, to show that the reset clears the entire store.
    store.setInt("music", 1);
    store.setInt("LanguageType", 0);
    ASSERT_TRUE(store.hasKey(DataManager::kSaveKey));
    gc().resetGameData();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(DataManager::instance->saveDataPo->money, 1000);
    EXPECT_TRUE(DataManager::instance->saveDataPo->AchiPoList.empty());
}

TEST_F(GameControllerTest, AFloorWithoutAnExitSaysSoAndUsesTheOrigin) {
    World w;
    GameObject& obj = w.create("floor");
    // Away from the origin, so that an exit at zero cannot be mistaken for the floor's own
    // position.
    obj.setPosition({5, 5, 5});
    auto& floor = obj.addComponent<BoatFloor>();
    w.create("builds", &obj);
    w.start();
    EXPECT_EQ(floor.exitPosition, glm::vec3(0));
    EXPECT_NE(floor.buildsTrans, nullptr);
}
