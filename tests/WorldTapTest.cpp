// Taps on world objects by their stable names: `tapon` through the real input routing, the names and
// screen points of the state snapshot, and the machine's tap handler.
#include <gtest/gtest.h>

#include <sstream>

#include "GameFixture.h"
#include "PlayScript.h"
#include "Welcome.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "app/Snapshot.h"
#include "app/WorldTargets.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/GameController.h"
#include "crew/Hero.h"
#include "crew/RandomEventAI.h"
#include "crew_ui/panels/HeroItem.h"
#include "crew_ui/panels/HeroPanel.h"
#include "machines/Machine.h"
#include "platform/ui/Image.h"
#include "ui/OpenUI.h"

namespace {
class WorldTapTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(session.build(clock, error)) << error;
        clock.advance(0.02);
        session.step(0.02);
        skipWelcome();
        Machine::onTap = [this](Machine& m) { tapped.push_back(&m); };
    }
    void TearDown() override {
        Machine::onTap = nullptr;
        GameFixture::TearDown();
    }
    // Runs a script; "" when it passed, else its error.
    std::string play(const std::string& script) {
        return playScript(session, clock, out, script);
    }
    Machine* machine(int floor, int i) {
        return session.assembly().controller().boat->boatFloorList[floor]->machineList[i];
    }

    GameSession session;
    std::ostringstream out;
    std::vector<Machine*> tapped;
};
}  // namespace

TEST_F(WorldTapTest, TapOnReachesTheMachineUnderTheNamedPoint) {
    // A new game has two machines on floor 1; the ray through each one's point picks that very machine.
    ASSERT_EQ(play("wait 2\ntapon machine1_0\n"), "");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], machine(1, 0));
    ASSERT_EQ(play("tapon machine1_1\n"), "");
    ASSERT_EQ(tapped.size(), 2u);
    EXPECT_EQ(tapped[1], machine(1, 1));
}

TEST_F(WorldTapTest, TapOnFailsForUnknownAndOffScreenObjects) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 2\ntapon machine9_0\n", "script:2: no world object machine9_0"},
        {"wait 2\ntapon\n", "script:2: tapon needs the name of a world object"},
        // Floor 0 shown: floor 1's machines are not.
        {"wait 2\ntap floorButton0\nwait 2\ntapon machine1_0\n",
         "script:4: machine1_0 is not on the screen (it is on floor 1)"},
    };
    for (const Case& c : cases) {
        const std::string error = play(c.script);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
    EXPECT_TRUE(tapped.empty());
}

TEST_F(WorldTapTest, NoMachineTapWhileAPanelIsOpenOrAPlacementIsUnderWay) {
    // An open panel's widgets stand between the finger and the machine.
    ASSERT_EQ(play("wait 2\ntap settingButton\nwait 1\n"), "");
    const std::string covered = play("tapon machine1_0\n");
    EXPECT_NE(covered.find("machine1_0 is covered by the widget"), std::string::npos) << covered;
    ASSERT_EQ(play("tap SetttingUI/up/CloseButton\nwait 1\n"), "");
    // The machine itself holds the tap back while the panel state says so, whatever reached it.
    GameController& gc = session.assembly().controller();
    for (auto [openWin, building] : {std::pair{true, false}, std::pair{false, true}}) {
        gc.isOpenWin = openWin;
        gc.isBuilding = building;
        ASSERT_EQ(play("tapon machine1_0\n"), "");
        EXPECT_TRUE(tapped.empty()) << openWin << building;
    }
    gc.isOpenWin = gc.isBuilding = false;
    ASSERT_EQ(play("tapon machine1_0\n"), "");
    EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(WorldTapTest, SnapshotListsEveryTappableObjectWithItsPoint) {
    ASSERT_EQ(play("wait 2\n"), "");
    const auto snap = Snapshot::make(session.assembly());
    ASSERT_TRUE(snap.contains("tappable"));
    std::vector<std::string> names;
    for (const auto& t : snap["tappable"]) names.push_back(t["name"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"machine1_0", "machine1_1", "crew0"}));
    const GameController& gc = session.assembly().controller();
    const auto m = WorldTargets::find(gc, "machine1_1");
    ASSERT_TRUE(m);
    const auto at = WorldTargets::screenPoint(gc, *m);
    ASSERT_TRUE(at);
    EXPECT_EQ(snap["tappable"][1]["screen"], nlohmann::ordered_json::array({at->x, at->y}));
    EXPECT_EQ(snap["tappable"][1]["floor"], 1);
    EXPECT_TRUE(snap["tappable"][2]["screen"].is_null());
    // The listed point is the one a tap there reaches.
    ASSERT_EQ(play("tapxy " + std::to_string(at->x) + " " + std::to_string(at->y) + "\n"), "");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], machine(1, 1));
}

// A raider on the deck shown is tapped like a crew member: the roster opens with no row highlighted,
// its detail area still on the row selected before.
TEST_F(WorldTapTest, TapOnARaiderOpensTheRosterWithNoRowHighlighted) {
    ASSERT_EQ(play("wait 2\n"), "");
    Hero* raider = RandomEventAI::instance->spawnEnemy(100);
    ASSERT_NE(raider, nullptr);
    const std::string name = raider->traceName;
    ASSERT_EQ(play("tap floorButton0\nwait 2\n"), "");
    ASSERT_EQ(play("tapon " + name + "\nwait 1\n"), "");
    HeroPanel& roster = *HeroPanel::instance;
    ASSERT_TRUE(roster.openUI->isShow) << "the roster did not open for " << name;
    ASSERT_FALSE(roster.heroItemList.empty());
    for (HeroItem* row : roster.heroItemList) {
        const Color c = row->bgImage->color;
        EXPECT_EQ(c.r, roster.noSelectColor.r);
        EXPECT_EQ(c.b, roster.noSelectColor.b);
    }
    EXPECT_EQ(roster.selectHeroItem, roster.heroItemList.front());
}
