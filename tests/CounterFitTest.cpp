// The resource counters: the largest balance fits its slot in both languages, in plain decimal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "platform/Font.h"
#include "platform/ui/UiPainter.h"

namespace fs = std::filesystem;

// Checks at two levels that a long number fits a counter. The first test asks UiPainter for a size
// and measures the text with Font. The second imports a save with the largest balances, then runs
// the whole program once per language and reads the labels back.
TEST(CounterFitTest, ALineWiderThanItsSlotIsDrawnSmallerUntilItFits) {
    std::string why;
    // The font may already be open from an earlier test. A machine without one skips the test
    // instead of failing.
    if (!Font::instance().isOpen() && !Font::instance().open(why)) GTEST_SKIP() << why;
    // The counters' slot: 126 reference pixels at 28.
    const int big = UiPainter::fittedPixels("2147483647", true, 28, 126);
    int w = 0, h = 0;
    ASSERT_TRUE(Font::instance().measure("2147483647", big, true, 0, w, h));
    EXPECT_LT(big, 28);
    EXPECT_LE(w, 126);
    EXPECT_GE(big, 18);  // still readable
    // Text that already fits, and empty text, keep the full size.
    EXPECT_EQ(UiPainter::fittedPixels("1000", true, 28, 126), 28);
    EXPECT_EQ(UiPainter::fittedPixels("", true, 28, 126), 28);
}

TEST(CounterFitTest, TheLargestBalancesShowInFullInBothLanguages) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_counters";
    // Clears what a failed run left behind, since a failed ASSERT returns before the removal at
    // the end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string common = " --data-dir " + dir.string() + " --device-id counters";
    std::ifstream in(fs::path(SB_SOURCE_DIR) / "scripts/examples/all-floors.json");
    auto record = nlohmann::json::parse(in);
    record["money"] = 2147483647;
    record["diamond"] = 2147483647;
    record["iron"] = 2147483647;
    std::ofstream(dir / "rich.json") << record.dump();
    ASSERT_EQ(runStarboat("save import " + (dir / "rich.json").string() + " --restamp" + common).status, 0);
    const fs::path shots(SB_SCREENSHOT_DIR);
    fs::create_directories(shots);
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / "s.txt")
            << "wait 1\ntext MainMenuPanel/goldtext\ntext MainMenuPanel/diamondtext\n"
               "text MainMenuPanel/irontext\nscreenshot "
            << (shots / (std::string("counters-max-") + lang + ".png")).string() << "\n";
        const RunResult r = runStarboat("--headless --seed 1 --lang " + std::string(lang) + common +
                                        " --script " + (dir / "s.txt").string());
        ASSERT_EQ(r.status, 0) << r.out;
        // Compared as a whole, so separators, shortened numbers or extra output fail.
        EXPECT_EQ(r.out, "2147483647\n2147483647\n2147483647\n");
    }
    fs::remove_all(dir);
}
