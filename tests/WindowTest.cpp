// The window: its size, place and fullscreen state remembered in the settings store across runs and
// fitted to the display, and its pacing while hidden (with SDL's dummy video driver).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "ScriptedRun.h"
#include "app/WindowPlacement.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

TEST(WindowPlacementTest, RemembersSizePlaceAndFullscreenInTheStore) {
    MemoryKeyValueStore store;
    const WindowPlacement fresh = WindowPlacement::load(store);
    EXPECT_EQ(fresh.w, 1280);
    EXPECT_EQ(fresh.h, 720);
    EXPECT_FALSE(fresh.x.has_value());
    EXPECT_FALSE(fresh.fullscreen);
    WindowPlacement p;
    p.w = 1500;
    p.h = 900;
    p.x = 40;
    p.y = 60;
    p.fullscreen = true;
    p.save(store);
    const WindowPlacement back = WindowPlacement::load(store);
    EXPECT_EQ(back.w, 1500);
    EXPECT_EQ(back.h, 900);
    EXPECT_EQ(back.x, 40);
    EXPECT_EQ(back.y, 60);
    EXPECT_TRUE(back.fullscreen);
    // Never inside the save record.
    EXPECT_FALSE(store.hasKey("pelvorin"));
}

TEST(WindowPlacementTest, ARememberedPlacementThatDoesNotFitGivesWayToASensibleOne) {
    struct Case {
        int w, h;
        std::optional<int> x, y;
        WindowPlacement::Rect usable;
        int wantW, wantH;
        bool keepsPlace;
    } cases[] = {
        {1500, 900, 100, 100, {0, 0, 1920, 1050}, 1500, 900, true},      // fits
        {2500, 1400, 100, 100, {0, 0, 1920, 1050}, 1280, 720, false},    // larger than this display
        {1280, 720, 100, 100, {0, 0, 1024, 740}, 1024, 576, false},      // a small display
        {800, 400, 100, 100, {0, 0, 1920, 1050}, 1280, 720, false},      // below the minimum
        {1280, 720, 5000, 100, {0, 0, 1920, 1050}, 1280, 720, false},    // off every edge
        {1280, 720, 100, -300, {0, 0, 1920, 1050}, 1280, 720, false},    // title bar above the display
        {1280, 720, 2000, 100, {1920, 0, 1920, 1050}, 1280, 720, true},  // on the second display
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.x.value_or(-1)));
        WindowPlacement p;
        p.w = c.w;
        p.h = c.h;
        p.x = c.x;
        p.y = c.y;
        const WindowPlacement f = p.fitted(c.usable);
        EXPECT_EQ(f.w, c.wantW);
        EXPECT_EQ(f.h, c.wantH);
        EXPECT_EQ(f.x.has_value(), c.keepsPlace);
    }
}

namespace {
class WindowRunTest : public ScriptedRun {
  protected:
    RunResult window(const std::string& args) {
        return runStarboat("--data-dir " + dir.string() + " --device-id window-test " + args, true);
    }
    std::string log() const {
        std::ifstream in(dir / "starboat.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST_F(WindowRunTest, ARestartedWindowComesBackAtItsSizeAndPlace) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string());
        ASSERT_TRUE(store);
        WindowPlacement p;
        p.w = 1000;
        p.h = 600;
        p.x = 12;
        p.y = 34;
        p.save(*store);
    }
    ASSERT_EQ(window("--seconds 0.5").status, 0);
    {
        auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string());
        const WindowPlacement p = WindowPlacement::load(*store);
        EXPECT_EQ(p.w, 1000);
        EXPECT_EQ(p.h, 600);
        EXPECT_EQ(p.x, 12);
        EXPECT_EQ(p.y, 34);
        // Larger than the dummy display (1024×768): the next run opens at a size that fits.
        WindowPlacement big = p;
        big.w = 4000;
        big.h = 3000;
        big.save(*store);
    }
    ASSERT_EQ(window("--seconds 0.5").status, 0);
    auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string());
    const WindowPlacement p = WindowPlacement::load(*store);
    EXPECT_LE(p.w, 1024);
    EXPECT_LE(p.h, 768);
    EXPECT_GE(p.w, WindowPlacement::kMinW);
    EXPECT_GE(p.h, WindowPlacement::kMinH);
}

TEST_F(WindowRunTest, AHiddenWindowStopsDrawingSleepsBetweenItsStepsAndTheShipGoesOn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path trace = dir / "trace.jsonl";
    // A new game's crew member walks to its first machine for about twelve seconds, then works.
    ASSERT_EQ(window("--seed 1 --seconds 15 --hide-after 1 --trace " + trace.string()).status, 0);
    const std::string text = log();
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(text, m, std::regex(R"(window: (\d+) frames drawn, (\d+) steps while hidden)")))
        << text;
    const int drawn = std::stoi(m[1]), hidden = std::stoi(m[2]);
    // About a second of frames at 60 a second at most, then fourteen seconds asleep in 0.1 s naps.
    EXPECT_GT(drawn, 0);
    EXPECT_LE(drawn, 70);
    EXPECT_GE(hidden, 40);
    EXPECT_LE(hidden, 145);
    EXPECT_NE(text.find("window: hidden, drawing stops"), std::string::npos);
    // Meanwhile the crew go on working: the game's clock ran through the hidden time.
    double last = 0;
    int workWhileHidden = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::smatch t;
        if (!std::regex_search(line, t, std::regex(R"("t":([0-9.]+))"))) continue;
        const double at = std::stod(t[1]);
        last = std::max(last, at);
        if (at > 1.5 && line.find("Work\"") != std::string::npos) ++workWhileHidden;
    }
    EXPECT_GE(last, 10.0);
    EXPECT_GT(workWhileHidden, 0);
}

namespace {
// Width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}
}  // namespace

// F11 twice gives the window back its size and place, also where no window manager would (the dummy
// driver has none); only the windowed placement is remembered, with the fullscreen flag beside it.
TEST_F(WindowRunTest, LeavingFullscreenRestoresTheWindowedSizeAndPlace) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto remembered = [&] {
        auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string());
        return store ? WindowPlacement::load(*store) : WindowPlacement{};
    };
    struct Case {
        const char* script;
        bool fullscreen;
    } cases[] = {
        {"key F11\nwait 0.5\nkey F11\nwait 0.5\nscreenshot {shot}\n", false},
        {"key F11\nwait 0.5\nkey F11\nwait 0.5\nkey F11\nwait 0.5\n", true},  // quit while fullscreen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        {
            auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string());
            ASSERT_TRUE(store);
            WindowPlacement p;
            p.w = 1000;
            p.h = 600;
            p.x = 12;
            p.y = 34;
            p.save(*store);
        }
        const fs::path shot = dir / "back.png";
        fs::remove(shot);
        std::string script = c.script;
        if (auto at = script.find("{shot}"); at != std::string::npos) script.replace(at, 6, shot.string());
        std::ofstream(dir / "fs.txt") << script;
        const RunResult r = window("--script " + (dir / "fs.txt").string());
        ASSERT_EQ(r.status, 0) << r.out;
        const WindowPlacement p = remembered();
        EXPECT_EQ(p.w, 1000);
        EXPECT_EQ(p.h, 600);
        EXPECT_EQ(p.x, 12);
        EXPECT_EQ(p.y, 34);
        EXPECT_EQ(p.fullscreen, c.fullscreen);
        // The frame drawn after coming back fills the window, no more.
        if (!c.fullscreen) {
            EXPECT_EQ(pngSize(shot), (std::pair<int, int>{1000, 600}));
        }
    }
}

// A windowed script meets a started world: its first line already sees the panels hidden that hide at
// their start, and the frame it draws is the world's first updated one.
TEST_F(WindowRunTest, AScriptInTheWindowStartsAfterTheWorldsFirstFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ofstream(dir / "first.txt") << "state " << (dir / "first.json").string() << "\nscreenshot "
                                     << (dir / "first.png").string() << "\n";
    const RunResult r = window("--debug --script " + (dir / "first.txt").string());
    ASSERT_EQ(r.status, 0) << r.out;
    const nlohmann::json s = state("first.json");
    for (const char* panel : {"HeroPanel", "BagPanel", "ShopManager", "AchiPanel", "UpPanel", "DebugPanel"}) {
        ASSERT_TRUE(s.contains(panel)) << panel;
        EXPECT_FALSE(s[panel]["active"].get<bool>()) << panel;
    }
    EXPECT_TRUE(fs::exists(dir / "first.png"));
}
