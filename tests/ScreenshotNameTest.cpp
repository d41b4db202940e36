// F12's screenshots are named by the game clock's date and time and never replace an older picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ScriptedRun.h"
#include "app/KeyCommands.h"

namespace fs = std::filesystem;

TEST(ScreenshotName, DateAndTimeThenANumberNeverAnExistingFile) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_screenshot_names";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const DateTime t{2026, 12, 25, 9, 5, 7, 0};
    const std::string first = KeyCommands::screenshotPath(dir.string(), t);
    EXPECT_EQ(first, dir.string() + "/screenshot-20261225-090507.png");
    std::ofstream(first) << "x";
    const std::string second = KeyCommands::screenshotPath(dir.string(), t);
    EXPECT_EQ(second, dir.string() + "/screenshot-20261225-090507-2.png");
    std::ofstream(second) << "x";
    EXPECT_EQ(KeyCommands::screenshotPath(dir.string(), t), dir.string() + "/screenshot-20261225-090507-3.png");
    // A second later is a name of its own again.
    EXPECT_EQ(KeyCommands::screenshotPath(dir.string(), DateTime{2026, 12, 25, 9, 5, 8, 0}),
              dir.string() + "/screenshot-20261225-090508.png");
    fs::remove_all(dir);
}

class ScreenshotScriptTest : public ScriptedRun {};

// Two runs started at the same clock, each pressing F12: two pictures, the first one kept.
TEST_F(ScreenshotScriptTest, TwoRunsAtTheSameMomentLeaveTwoPictures) {
    const fs::path script = dir / "shot.txt";
    std::ofstream(script) << "wait 1\nkey F12\nwait 0.1\n";
    const std::string run = "--headless --seed 3 --now \"2026-12-25 09:00:00\" --data-dir " + dir.string() +
                            " --device-id shots --script " + script.string();
    ASSERT_EQ(runStarboat(run).status, 0);
    ASSERT_EQ(runStarboat(run).status, 0);
    std::set<std::string> pictures;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("screenshot-", 0) == 0) pictures.insert(e.path().filename().string());
    EXPECT_EQ(pictures, (std::set<std::string>{"screenshot-20261225-090001.png", "screenshot-20261225-090001-2.png"}));
}
