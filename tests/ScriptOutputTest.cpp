// A script's files land in the run's data directory unless it names a place of its own, so an example run
// from anywhere leaves nothing behind outside its data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(ScriptOutputTest, RelativeScreenshotsAndStatesGoIntoTheDataDirectory) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_script_output";
    const fs::path elsewhere = fs::path(::testing::TempDir()) / "sb_script_output_cwd";
    fs::remove_all(dir);
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "s.txt") << "wait 0.2\nscreenshot shot.png\nstate state.json\nstate "
                                       << (elsewhere / "abs.json").string() << "\n";
    // Run from another folder, as a player would run an example.
    const std::string cmd = "cd " + elsewhere.string() + " && " + SB_STARBOAT_EXE +
                            " --headless --seed 1 --data-dir " + dir.string() +
                            " --script s.txt >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    EXPECT_TRUE(fs::exists(dir / "state.json"));
    EXPECT_TRUE(fs::exists(elsewhere / "abs.json"));
    EXPECT_FALSE(fs::exists(elsewhere / "shot.png"));
    fs::remove_all(dir);
    fs::remove_all(elsewhere);
}
