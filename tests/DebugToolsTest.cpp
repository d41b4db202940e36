// The debug tools: the cheat panel's amounts and spawns through the real program, F3 and --debug, the
// overlay's once-a-second text and its fade, and the highlight test that acts only while placing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include <unistd.h>

#include "GameFixture.h"
#include "ScriptedRun.h"
#include "Welcome.h"
#include "app/GameSession.h"
#include "app/WorldAssembly.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "core/panels/DebugPanel.h"
#include "core/panels/DebugerView.h"
#include "crew/RandomEventAI.h"
#include "machines/Construction.h"
#include "machines/Placement.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"

namespace fs = std::filesystem;

namespace {
// Runs the program with a script of taps, keys and snapshots, then judges it by the JSON files the
// script left in dir. A test sees nothing of the run while it goes on, so whatever it wants to
// compare needs its own "state" line at the right place.
class DebugScriptTest : public ScriptedRun {
  protected:
    // Expects dir to hold no earlier save, because the welcome steps put before the script belong
    // to a new game. A test that plays twice clears dir in between. The fixed seed and device
    // identifier keep runs comparable.
    RunResult play(const std::string& script, const std::string& extra) {
        const fs::path file = dir / "script.txt";
        // A new game tells its story and offers the sign-in first: both are closed before the debug tools.
        std::ofstream(file) << kCloseWelcome << script;
        return runStarboat("--headless --seed 5 --data-dir " + dir.string() + " --device-id debug-device " +
                               extra + " --script " + file.string(),
                           true);
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }

    // Crew members (or raiders) in a snapshot, and how many of the last `last` listed have `exp`.
    static int count(const nlohmann::json& s, bool enemies) {
        int n = 0;
        // The inner comparison tells whether this one is a raider; comparing that with enemies
        // counts raiders when it is true and crew when it is false.
        for (const auto& h : s["heroes"]) n += (h["heroType"] == "dj_敌军") == enemies;
        return n;
    }
    static int lastWithExp(const nlohmann::json& s, bool enemies, int last, int exp) {
        std::vector<int> exps;
        for (const auto& h : s["heroes"])
            if ((h["heroType"] == "dj_敌军") == enemies) exps.push_back(h["exp"]);
        int n = 0;
        // Takes the newest entries from the end of the list. With 5 entries and last = 1 it reads
        // index 4 only; the max() keeps the start at 0 when fewer than last are listed.
        for (int i = std::max(0, static_cast<int>(exps.size()) - last); i < static_cast<int>(exps.size());
             ++i)
            n += exps[static_cast<std::size_t>(i)] == exp;
        return n;
    }
};
}  // namespace

TEST_F(DebugScriptTest, EachButtonGrantsExactlyItsAmountOrItsSpawns) {
    // Snapshots stand between groups of taps, so the difference between two neighbours belongs to
    // the taps between them. Hero and raider taps come after s3, which serves as the base for all
    // spawn counts.
    const RunResult r =
        play("wait 1\nkey F3\nstate " + at("s0.json") + "\ntap DebugPanel/button1k\nstate " + at("s1.json") +
                 "\ntap DebugPanel/button10w\nstate " + at("s2.json") +
                 "\ntap DebugPanel/diamondButton1k\ntap DebugPanel/diamondButton10w\n"
                 "tap DebugPanel/ironButton1w\nstate " +
                 at("s3.json") + "\ntap DebugPanel/buttonAddHero\ntap DebugPanel/buttonAddEnemy\nstate " +
                 at("s4.json") + "\ntap DebugPanel/buttonAddHero10\ntap DebugPanel/buttonAddEnemy10\nstate " +
                 at("s5.json") + "\ntap DebugPanel/testBtn\ntap DebugPanel/closeButton\nstate " +
                 at("s6.json") + "\n",
             "--debug --lang en --trace " + at("trace.jsonl"));
    // Stops here if the run failed, since the snapshots read next may then not have been written.
    ASSERT_EQ(r.status, 0) << r.out;
    const auto s0 = state("s0.json"), s1 = state("s1.json"), s2 = state("s2.json"), s3 = state("s3.json");
    EXPECT_TRUE(s0["DebugPanel"]["active"]);
    const int money0 = s0["saveDataPo"]["money"];
    EXPECT_EQ(s1["saveDataPo"]["money"], money0 + 1000);
    // Measured from the start, so it holds both taps: 1000 + 100000 = 101000. The diamonds below
    // add up the same way.
    EXPECT_EQ(s2["saveDataPo"]["money"], money0 + 101000);
    EXPECT_EQ(s3["saveDataPo"]["diamond"].get<int>(), s0["saveDataPo"]["diamond"].get<int>() + 101000);
    // One hundred thousand iron, not ten thousand.
    EXPECT_EQ(s3["saveDataPo"]["iron"].get<int>(), s0["saveDataPo"]["iron"].get<int>() + 100000);

    const auto s4 = state("s4.json"), s5 = state("s5.json");
    // Crew members never leave; raiders may already be falling to them, so the trace counts those.
    EXPECT_EQ(count(s4, false) - count(s3, false), 1);
    EXPECT_EQ(count(s5, false) - count(s4, false), 10);
    EXPECT_EQ(lastWithExp(s4, false, 1, 100), 1);
    EXPECT_GE(count(s4, true) - count(s3, true), 1);
    // The names present before the spawn buttons were tapped. The trace covers the whole run, so
    // heroes from its earlier part must be left out of the counts.
    std::set<std::string> before;
    for (const auto& h : s3["heroes"]) before.insert(h["name"]);
    int crew100 = 0, raiders100 = 0;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        const auto e = nlohmann::json::parse(line);
        // Trace lines about other things have no hero field and are passed over.
        if (!e.contains("hero") || before.count(e["hero"])) continue;
        // A true comparison adds 1 and a false one adds 0. A spawn counts only with the exp of 100
        // that the buttons give.
        crew100 += e["event"] == "spawnHero" && e["exp"] == 100;
        raiders100 += e["event"] == "spawnEnemy" && e["exp"] == 100;
    }
    // One from the single button and ten from the other, for crew and raiders alike.
    EXPECT_EQ(crew100, 11);
    EXPECT_EQ(raiders100, 11);
    // New crew members are saved with the record.
    EXPECT_EQ(s5["saveDataPo"]["heroPoList"].size(), s3["saveDataPo"]["heroPoList"].size() + 11);

    // Without a machine being placed the highlight test does nothing; the close button hides the panel.
    const auto s6 = state("s6.json");
    EXPECT_FALSE(s6["DebugPanel"]["active"]);
    EXPECT_EQ(s6["saveDataPo"]["money"], s5["saveDataPo"]["money"]);
}

// Plays the same script twice, first without the flag and then with it. Snapshot a is taken before
// the key, b after the first press and c after the second, so only b may show the panel, and only
// in the second run.
TEST_F(DebugScriptTest, F3ShowsAndHidesThePanelOnlyWithTheDebugTools) {
    const std::string script = "wait 1.2\nstate " + at("a.json") + "\nkey F3\nstate " + at("b.json") +
                               "\nkey F3\nstate " + at("c.json") + "\n";
    ASSERT_EQ(play(script, "--lang en").status, 0);
    for (const char* f : {"a.json", "b.json", "c.json"}) {
        EXPECT_FALSE(state(f)["DebugPanel"]["active"]) << f;
        EXPECT_FALSE(state(f)["DebugerView"]["active"]) << f;
    }
    // Removes the save and the snapshots of the first run. Without this the second run would not
    // begin as a new game, and an old snapshot could pass for a new one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(play(script, "--debug --lang en").status, 0);
    EXPECT_FALSE(state("a.json")["DebugPanel"]["active"]);
    // The overlay is there from the start under the flag, while the panel waits for F3.
    EXPECT_TRUE(state("a.json")["DebugerView"]["active"]);
    EXPECT_TRUE(state("b.json")["DebugPanel"]["active"]);
    EXPECT_FALSE(state("c.json")["DebugPanel"]["active"]);
}

TEST_F(DebugScriptTest, TappingTheOverlayFadesItOutAndASecondTapBringsItBack) {
    const RunResult r = play("wait 1.2\ntap DebugerView\nstate " + at("one.json") + "\ntap DebugerView\nstate " +
                                 at("two.json") + "\n",
                             "--debug --lang en");
    ASSERT_EQ(r.status, 0) << r.out;
    // The first snapshot follows one tap and the second follows two. The faded overlay has to keep
    // taking taps at alpha 0, or nothing could bring it back.
    const auto one = state("one.json")["DebugerView"], two = state("two.json")["DebugerView"];
    EXPECT_EQ(one["isOpen"], false);
    EXPECT_EQ(one["alpha"], 0.0);
    EXPECT_EQ(two["isOpen"], true);
    EXPECT_EQ(two["alpha"], 1.0);
    EXPECT_TRUE(two["active"]);
    EXPECT_GT(two["fps"].get<double>(), 0.0);
}

TEST_F(DebugScriptTest, CaptionsInBothLanguagesWithScreenshots) {
    // One row for each language: the flag, the screenshot's name and the captions expected on the
    // panel and in the overlay.
    struct Lang {
        const char* flag;
        const char* shot;
        const char* gold10w;
        const char* iron;
        const char* close;
        const char* title;
        const char* objects;
    } langs[] = {
        {"zh", "debug-panel-zh.png", "金币 +10万", "铁 +10万", "关闭", "调试", "物体数:"},
        {"en", "debug-panel-en.png", "Gold +100000", "Iron +100000", "Close", "Debug", "objects:"},
    };
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.flag);
        // Each language needs a new game of its own, because play() puts the welcome steps first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The layout audit fails the script on overlaps, texts out of their boxes or panels over the bars.
        const RunResult r =
            play("wait 1.5\nkey F3\nwait 0.1\naudit DebugPanel\naudit DebugerView\nscreenshot " +
                     (shots / l.shot).string() + "\nstate " + at("s.json") + "\n",
                 std::string("--debug --lang ") + l.flag);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto texts = state("s.json")["DebugPanel"]["texts"];
        EXPECT_EQ(texts["DebugPanel/button10w/button10w_text"], l.gold10w);
        EXPECT_EQ(texts["DebugPanel/ironButton1w/ironButton1w_text"], l.iron);
        EXPECT_EQ(texts["DebugPanel/closeButton/closeButton_text"], l.close);
        EXPECT_EQ(texts["DebugPanel/titleText"], l.title);
        const std::string overlay = state("s.json")["DebugerView"]["texts"]["DebugerView/text"];
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(overlay.rfind("debug \nfps:", 0), 0u) << overlay;
        // The label must follow the dps line directly, which checks its place as well as its
        // language.
        EXPECT_NE(overlay.find(std::string("\ndps:\n") + l.objects), std::string::npos) << overlay;
        EXPECT_GT(fs::file_size(shots / l.shot), 10000u);
    }
}

namespace {
// Builds the world inside the test process, so tests can reach panels, materials and the data
// manager directly and step time frame by frame.
class DebugToolsTest : public GameFixture {
  protected:
    // The flag has to be set before build(), which decides from it whether the tools are active.
    // One frame is run so that the panels are filled in. A failed ASSERT leaves only this method
    // and not the test that called it.
    void startWorld(bool debug) {
        world.debugTools = debug;
        std::string error;
        ASSERT_TRUE(world.build(clock, error)) << error;
        frame(0.02);
    }
    // Moves the clock first and then hands the world the same step, so the time read inside the
    // frame agrees with dt.
    void frame(double dt) {
        clock.advance(dt);
        world.frame(dt);
    }
    // Declared in the derived class, so it is destroyed before the clock and the store of the
    // fixture it uses.
    WorldAssembly world;
};
}  // namespace

TEST_F(DebugToolsTest, TheOverlayMeasuresEveryFrameAndRewritesItsTextAtMostOnceASecond) {
    startWorld(true);
    DebugerView& view = *DebugerView::instance;
    ASSERT_TRUE(view.gameObject().activeInHierarchy());
    frame(1.1);  // past the first second: the text is written
    // A copy, not a reference: later frames rewrite the label and the loop needs the old text to
    // notice it.
    std::string last = view.text->text;
    ASSERT_EQ(last.rfind("debug \nfps:", 0), 0u);
    int changes = 0;
    bool fpsFollowed = true;
    // 0.25 s of frames of alternating lengths, then 2 s of them: the text changes twice at most.
    for (int i = 0; i < 90; ++i) {
        // The fps value must swing between 25 (0.04 s) and 50 (0.02 s) from one frame to the next,
        // which shows that it follows single frames and is not an average.
        const double dt = i % 2 ? 0.02 : 0.04;
        frame(dt);
        // Once a frame is off, the flag stays false to the end, so the loop gives one result
        // instead of up to 90 messages.
        fpsFollowed = fpsFollowed && std::abs(view.fps - static_cast<float>(1.0 / dt)) < 0.5f;
        if (view.text->text != last) {
            ++changes;
            last = view.text->text;
        }
    }
    EXPECT_TRUE(fpsFollowed);
    EXPECT_GE(changes, 1);
    // 45 frames of 0.04 s and 45 of 0.02 s make 2.7 s; with at least a second between rewrites, no
    // more than three fit in.
    EXPECT_LE(changes, 3);  // 2.7 s of frames
    // A whole number is shown without decimals, so 50.0 gives "50" while 59.5 keeps its digit. The
    // last argument picks the Chinese label.
    EXPECT_EQ(DebugerView::format(59.5f, 12, false), "debug \nfps:59.5\ndps:\nobjects:12\n");
    EXPECT_EQ(DebugerView::format(50.0f, 3, true), "debug \nfps:50\ndps:\n物体数:3\n");
}

TEST_F(DebugToolsTest, ATapFadesTheOverlayOutAndASecondBringsItBack) {
    startWorld(true);
    DebugerView& view = *DebugerView::instance;
    ASSERT_TRUE(view.isOpen);
    // No frame runs between the click and the checks, so the click itself must bring alpha to its
    // end value here.
    view.showButton->click();
    EXPECT_EQ(view.canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(view.isOpen);
    view.showButton->click();
    EXPECT_EQ(view.canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(view.isOpen);
}

TEST_F(DebugToolsTest, WithoutTheDebugToolsNeitherIsPresentAndThePanelWillNotShow) {
    startWorld(false);
    // Both objects are still built and their instances set; they are just inactive, so code that
    // goes through instance finds an object either way.
    EXPECT_FALSE(DebugerView::instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(DebugPanel::instance->gameObject().activeInHierarchy());
    // toggle() has to refuse by itself, since it can be called without the F3 key.
    DebugPanel::instance->toggle();
    EXPECT_FALSE(DebugPanel::instance->shown());
}

TEST_F(DebugToolsTest, TheHighlightTestFlipsTheMaterialOnlyWhileAMachineIsPlaced) {
    startWorld(true);
    DebugPanel& panel = *DebugPanel::instance;
    GameController& gc = world.controller();
    // Reads the property afresh on each call, from the material that the button is meant to
    // change.
    auto value = [&] { return gc.selectMaterial->getFloat(DebugPanel::kHighlightProperty); };
    panel.TestBtn();
    EXPECT_EQ(panel.testToggle, 0);
    EXPECT_EQ(value(), 0.0f);
    // A real placement: a crystal generator's preview in the middle of floor 1's build box, where it is free.
    const BoatFloor& f1 = *world.boat().floorAt(1);
    // The box corners are relative to the floor, so their midpoint is added to the floor's
    // position to get a point in the world.
    Machine& preview = Construction::makePreview(
        *Construction::templateOf(0), f1.gameObject().position() + (f1.buildBoxPos1 + f1.buildBoxPos2) * 0.5f);
    // begin() registers the preview as gc.buildingObj without touching the highlight, so the 1
    // that follows comes from the button.
    Placement::begin(preview);
    ASSERT_EQ(gc.buildingObj, &preview);
    ASSERT_EQ(value(), 0.0f);
    panel.TestBtn();
    EXPECT_EQ(panel.testToggle, 1);
    EXPECT_EQ(value(), 1.0f);
    panel.TestBtn();
    EXPECT_EQ(panel.testToggle, 0);
    EXPECT_EQ(value(), 0.0f);
    // Leaves the toggle at 1 on purpose for the last check: a press that still worked after the
    // placement would turn it to 0.
    panel.TestBtn();
    EXPECT_EQ(panel.testToggle, 1);
    Placement::end();
    // Once the placement is over the button does nothing again.
    panel.TestBtn();
    EXPECT_EQ(panel.testToggle, 1);
    // Ending a placement does not reset the highlight either; the material keeps the last value
    // set.
    EXPECT_EQ(value(), 1.0f);
}

TEST_F(DebugToolsTest, TheHundredThousandGoldButtonRaisesTheChangeEventAndSaves) {
    startWorld(true);
    DebugPanel& panel = *DebugPanel::instance;
    DataManager& dm = *DataManager::instance;
    const int32_t before = dm.saveDataPo->money;
    // The text stored before the click, kept to show that the frame after it wrote a new one.
    const std::string stored = store.getString(DataManager::kSaveKey);
    int events = 0;
    // The handler gets the old and the new amount in that order, so b - a is what was added.
    dm.addMoneyAction.add([&](int32_t a, int32_t b) {
        EXPECT_EQ(b - a, 100000);
        ++events;
    });
    panel.button10w->click();
    EXPECT_EQ(dm.saveDataPo->money, before + 100000);
    // One click must report one change, not a series of smaller ones.
    EXPECT_EQ(events, 1);
    frame(0.02);  // the record is written at the end of the frame
    EXPECT_NE(store.getString(DataManager::kSaveKey), stored);
}

// Until the world has run its first frame every panel still stands as it was built, empty, under the
// overlay's first label: no such frame is drawn, for the window or a screenshot.
namespace {
// Has no world member, because GameSession builds its own.
class FirstFrameTest : public GameFixture {};
}  // namespace

TEST_F(FirstFrameTest, NoFrameIsDrawnBeforeTheWorldsFirstUpdate) {
    GameSession session;
    session.debugTools = true;
    std::string error;
    ASSERT_TRUE(session.build(clock, error)) << error;
    // The refusal comes back as false with a reason in error, so the caller can tell it from a
    // drawn frame.
    EXPECT_FALSE(session.render(error));
    EXPECT_NE(error.find("first frame"), std::string::npos) << error;
    // The process number in the name keeps test processes that run side by side from using the
    // same file.
    const fs::path shot = fs::path(::testing::TempDir()) / ("sb_first_frame_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(session.screenshot(shot.string(), error));
    // A refused screenshot must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(shot));
    clock.advance(0.02);
    // One step is enough to allow drawing.
    session.step(0.02);
    // The text of the earlier refusal is still in error and would mislead if the next check
    // failed.
    error.clear();
    EXPECT_TRUE(session.render(error)) << error;
    ASSERT_TRUE(session.screenshot(shot.string(), error)) << error;
    fs::remove(shot);
}
