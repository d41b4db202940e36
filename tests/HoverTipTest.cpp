// Tooltips: half a second on a counter shows the resource and its exact balance, on a menu button the
// panel it opens, in the current language; moving off hides it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "RunProgram.h"
#include "app/KeyCommands.h"
#include "app/WorldAssembly.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"
#include "ui/HoverTip.h"

namespace fs = std::filesystem;

namespace {
// Runs the whole assembled game in-process on the simulated clock, so tooltip delays are counted
// in frames and not in real time.
class HoverTipTest : public GameFixture {
  protected:
    // The base set-up comes first because the world is built on the host services it installs.
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        run(2.5);  // past the welcome, which Esc closes
        // Each Esc gets 0.6 seconds to take effect before the next look at isOpenWin. The limit of
        // four keeps a window that refuses to close from hanging the set-up.
        for (int i = 0; i < 4 && world.controller().isOpenWin; ++i) {
            KeyCommands::escape();
            run(0.6);
        }
    }
    // Plays whole frames of 0.02 seconds, moving the clock before each one. Adding 0.5 rounds the
    // count, since a quotient such as 0.3 / 0.02 may land just under 15 and lose a frame.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            clock.advance(0.02);
            world.frame(0.02);
        }
    }
    // Points at a widget through its canvas path. A failed ASSERT leaves just this helper; the
    // calling test goes on.
    void hoverOn(const std::string& path) {
        glm::vec2 p;
        GameObject* obj = UiCanvas::instance->findPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(UiCanvas::instance->tapPoint(*obj, p)) << path;
        UiCanvas::instance->hover(p);
    }
    WorldAssembly world;
};
}  // namespace

// The delay is bracketed: 0.3 seconds is too early and 0.6 is enough. The largest 32-bit balance
// shows that the tip writes out all ten digits, and a language change reaches a visible tip within
// one frame.
TEST_F(HoverTipTest, HalfASecondOnACounterOrAMenuButtonShowsItsTip) {
    HoverTip& tip = *HoverTip::instance;
    DataManager::instance->saveDataPo->money = 2147483647;
    hoverOn("MainMenuPanel/goldtext");
    run(0.3);
    EXPECT_FALSE(tip.shown());
    run(0.3);
    ASSERT_TRUE(tip.shown());
    EXPECT_EQ(tip.tipText->text, "Gold: 2147483647");
    MyI18N::Instance().change(LanguageType::Chinese);
    run(0.02);
    EXPECT_EQ(tip.tipText->text, "金币：2147483647");

    // A menu button: what it opens and its key.
    hoverOn("MainMenuPanel/buildButton");
    run(0.1);
    EXPECT_FALSE(tip.shown());  // a new widget waits its own half second
    run(0.5);
    EXPECT_EQ(tip.tipText->text, "研究与建造  [B]");
    MyI18N::Instance().change(LanguageType::English);
    run(0.02);
    EXPECT_EQ(tip.tipText->text, "Research and building  [B]");

    // Off every widget with a tip: gone at once.
    UiCanvas::instance->hover({640, 400});
    run(0.02);
    EXPECT_FALSE(tip.shown());
}

// textFor is static and takes the language as a flag, so no world is needed. An unknown widget
// name gives an empty text.
TEST(HoverTipTexts, EveryCounterAndMenuButtonHasATipInBothLanguages) {
    for (const char* w :
         {"goldtext", "diamondtext", "irontext", "buildButton", "heroButton", "bagButton", "shopButton",
          "achiButton", "settingButton", "universeButton", "boatButton", "buyPeopleButton"}) {
        EXPECT_FALSE(HoverTip::textFor(w, true).empty()) << w;
        EXPECT_FALSE(HoverTip::textFor(w, false).empty()) << w;
    }
    EXPECT_EQ(HoverTip::textFor("floorButton0", false), "");
}

TEST(HoverTipScript, TheTipThroughTheRealProgramInBothLanguages) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_hover";
    const fs::path shots(SB_SCREENSHOT_DIR);
    fs::create_directories(shots);
    struct Lang {
        const char* flag;
        const char* want;
    } langs[] = {{"zh", "钻石：0\n研究与建造  [B]\n"}, {"en", "Diamonds: 0\nResearch and building  [B]\n"}};
    // Each language starts from an emptied data directory, so nothing saved by the first run
    // reaches the second. The screenshots go to a separate directory and survive the clean-up.
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.flag);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(dir / "s.txt")
            << "wait 1.7\nkey Escape\nwait 2\nkey Escape\nwait 0.6\n"
               "hover MainMenuPanel/diamondtext\nwait 0.6\ntext HoverTip/tipText\n"
               "hover MainMenuPanel/buildButton\nwait 0.6\ntext HoverTip/tipText\nscreenshot "
            << (shots / (std::string("hover-tip-") + l.flag + ".png")).string() << "\n";
        const RunResult r =
            runStarboat("--headless --seed 1 --lang " + std::string(l.flag) + " --data-dir " + dir.string() +
                        " --device-id hover --script " + (dir / "s.txt").string());
        ASSERT_EQ(r.status, 0) << r.out;
        // Output is compared whole: anything printed besides the two tip texts fails the test.
        EXPECT_EQ(r.out, l.want);
    }
    fs::remove_all(dir);
}
