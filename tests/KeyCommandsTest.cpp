// Keys: Esc closes the top-most thing (message box, then the top panel, then a placement), Return
// confirms the message box, and the script's `key` knows every key the game answers to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "RunProgram.h"
#include "app/KeyCommands.h"
#include "app/WorldAssembly.h"
#include "core/GameController.h"
#include "core/panels/DebugPanel.h"
#include "core/panels/SetttingUI.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "machines/panels/PreviewBuildButtons.h"
#include "platform/Material.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace fs = std::filesystem;

namespace {
// Runs the tests on a complete WorldAssembly, with run() moving the clock and the world together
// in fixed steps, so a wait is a number of frames and not real time.
class KeyCommandsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        // A new game tells its story and offers the day's sign-in: Esc closes each, the box first.
        run(2.5);
        // Four tries at most: a window that Escape cannot close then fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 4 && world.controller().isOpenWin; ++i) {
            KeyCommands::escape();
            run(0.6);
        }
        ASSERT_FALSE(world.controller().isOpenWin);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame. Without it, a quotient that lands just
        // under 30 for 0.6 seconds would be cut to 29.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            clock.advance(0.02);
            world.frame(0.02);
        }
    }
    // isShow is expected to drop as soon as the key is handled; whether the box's object is
    // inactive is tested only after another 0.6 seconds.
    static bool boxShown() { return MsgBoxUI::instance->openUI->isShow; }
    static bool settingsShown() { return SetttingUI::instance->openUi->isShow; }
    WorldAssembly world;
};
}  // namespace

TEST_F(KeyCommandsTest, EscapeClosesAMessageBoxWithoutItsYesActionAndReturnRunsIt) {
    // Both kinds of box are tried with both keys. Only Return may run the yes action, and it must
    // run exactly once.
    struct Case {
        bool confirm;
        bool useReturn;
        int yesRuns;
    } cases[] = {{true, false, 0}, {false, false, 0}, {true, true, 1}, {false, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.confirm ? "confirm" : "tip") + (c.useReturn ? " + Return" : " + Escape"));
        // The action captures this counter by reference, so the box has to be closed before the
        // loop turn ends.
        int yes = 0;
        (c.confirm ? MsgBoxUI::newComfirm() : MsgBoxUI::newTip())
            .setContent("x")
            .setYesAction([&] { ++yes; })
            .show();
        run(0.6);
        ASSERT_TRUE(boxShown());
        EXPECT_TRUE(c.useReturn ? KeyCommands::enter() : KeyCommands::escape());
        EXPECT_EQ(yes, c.yesRuns);
        EXPECT_FALSE(boxShown());
        run(0.6);
        EXPECT_FALSE(MsgBoxUI::instance->gameObject().activeSelf());
    }
    // Nothing shown: Return does nothing.
    EXPECT_FALSE(KeyCommands::enter());
}

TEST_F(KeyCommandsTest, EscapeTakesTheBoxFirstThenThePanelThenThePlacement) {
    SetttingUI::instance->open();
    run(0.6);
    // Opened after the settings panel, so the first Escape must take the box and leave the panel
    // shown.
    MsgBoxUI::newTip().setContent("on top").show();
    run(0.6);
    ASSERT_TRUE(settingsShown());
    EXPECT_TRUE(KeyCommands::escape());
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(settingsShown());
    run(0.6);
    EXPECT_TRUE(KeyCommands::escape());
    EXPECT_FALSE(settingsShown());
    run(0.6);
    EXPECT_FALSE(world.controller().isOpenWin);

    // A machine being placed: Esc cancels it as the placement's cancel would.
    int cancels = 0;
    // No machine is placed here: setting the flag and the callback by hand is enough to show that
    // Escape goes through cancelBuildAction.
    GameController& gc = world.controller();
    gc.isBuilding = true;
    gc.cancelBuildAction = [&] {
        ++cancels;
        // Clearing the flag ends the pretend placement, so the second Escape finds nothing to
        // close, returns false and leaves the count at 1.
        gc.isBuilding = false;
    };
    EXPECT_TRUE(KeyCommands::escape());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(KeyCommands::escape());
    EXPECT_EQ(cancels, 1);
}

TEST_F(KeyCommandsTest, EscapeCancelsARealPlacementThroughItsCancelButton) {
    Machine* kind = Construction::templateOf(0);
    ASSERT_NE(kind, nullptr);
    const glm::vec3 at = Construction::buildPoint();
    int oks = 0, cancels = 0;
    // The two callbacks count separately, which shows which button Escape stood in for. Each ends
    // the placement itself through Placement::end, and the checks on isBuilding and preview rely
    // on that.
    PreviewBuildButtons::instance->startPlacement(
        Construction::makePreview(*kind, at), at,
        [&] {
            ++oks;
            Placement::end();
        },
        [&] {
            ++cancels;
            Placement::end();
        });
    run(0.6);
    ASSERT_TRUE(world.controller().isBuilding);
    // The debug panel's highlight test acts now that a machine is being placed.
    DebugPanel::instance->TestBtn();
    EXPECT_EQ(DebugPanel::instance->testToggle, 1);
    EXPECT_EQ(world.controller().selectMaterial->getFloat(DebugPanel::kHighlightProperty), 1.0f);
    EXPECT_TRUE(KeyCommands::escape());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(oks, 0);
    EXPECT_FALSE(world.controller().isBuilding);
    EXPECT_EQ(Placement::preview(), nullptr);
    // Afterwards it does nothing again.
    DebugPanel::instance->TestBtn();
    // Still 1 from the press made during the placement: without a machine being placed, TestBtn
    // must not change it.
    EXPECT_EQ(DebugPanel::instance->testToggle, 1);
}

TEST(KeyScriptTest, EveryKeyTheGameAnswersToIsAcceptedAndOthersAreErrors) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_keys";
    // Emptied first, so that an s.json left by an earlier run cannot be read as this run's result.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The state is saved before the full list of keys is played, so s.json shows the settings
    // panel just after Escape and not what later keys opened.
    std::string script =
        "wait 1.7\nkey Escape\nwait 2\nkey Escape\nwait 0.6\ntap settingButton\nwait 0.6\nkey Escape\nwait "
        "0.6\nstate " +
        (dir / "s.json").string() + "\n";
    for (const std::string& k : KeyCommands::names())
        if (k != "F12" && k != "F11") script += "key " + k + "\n";
    // F13 comes last, so every listed key must be accepted before the script fails on it. The
    // temporary stream closes at the end of this statement, so the file is complete when the
    // program starts.
    std::ofstream(dir / "keys.txt") << script << "key F13\n";
    const RunResult r = runStarboat("--headless --seed 2 --data-dir " + dir.string() +
                                        " --device-id keys --script " + (dir / "keys.txt").string(),
                                    true);
    EXPECT_EQ(r.status, 3) << r.out;
    // Naming F13 matters: if a listed key were refused, the run could fail too, but with another
    // name in the message.
    EXPECT_NE(r.out.find("unknown key \"F13\""), std::string::npos) << r.out;
    std::ifstream in(dir / "s.json");
    const auto s = nlohmann::json::parse(in);
    EXPECT_FALSE(s["SetttingUI"]["active"]) << s["SetttingUI"].dump();
    fs::remove_all(dir);
}
