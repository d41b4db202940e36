// Research, building, placement and the machine panel driven through the real program from crafted saves:
// exact texts in both languages, the placement's errors, restarts that show what was saved, screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "Welcome.h"

namespace fs = std::filesystem;

namespace {
// The crystal generator, the first machine of floor 1 (the floor in view at the start), tapped where it is
// drawn: the tap goes through the same routing as a finger's.
constexpr const char* kTapCrystal = "tapon machine1_0\n";

// Every test follows one path: seed a save with import or importJson, run a script with play, then
// read back the JSON dumps that the script's `state` commands wrote into dir. Checks look at those
// dumps after the program has ended, so each moment a test cares about needs its own file name.
// Nothing here carries over between plays except what the program saved in dir.
class ConstructionScriptTest : public ScriptedRun {
  protected:
    // The device id has to match the one play passes, so both commands work as the same device on
    // the same data directory. The helper returns void because gtest's fatal assertions require
    // it; a failure leaves only this helper, and the calling test goes on.
    void import(const std::string& record) {
        ASSERT_EQ(runStarboat("save import " + record + " --restamp --data-dir " + dir.string() +
                              " --device-id script-device")
                      .status,
                  0);
    }
    // A record written by the test: `fields` inside the braces.
    void importJson(const std::string& fields) {
        // dir must exist by now, which is why tests that wipe it create it again before calling
        // this.
        const fs::path file = dir / "record.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the import opens the file.
        std::ofstream(file) << "{" << fields << "}";
        import(file.string());
    }
    // Runs the script after the welcome steps and hands back the result unasserted, so a test can
    // also expect a failing run. The seed and the clock are fixed, which makes two plays from
    // equal saves comparable. No save is imported here: a second play in the same dir continues
    // from what the first one stored, and that is how the tests make a restart.
    RunResult play(const std::string& script, const std::string& lang = "zh") {
        const std::string welcome = pastWelcome(dir.string(), "script-device", "2025-03-04 05:06:07");
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << welcome << script;
        return runStarboat("--headless --seed 4 --lang " + lang + " --now \"2025-03-04 05:06:07\" --data-dir " +
                               dir.string() + " --device-id script-device --script " + file.string(),
                           true);
    }
    // Pairs with state(), which takes the bare name: a script writes to statePath("x.json") and
    // the test reads state("x.json").
    std::string statePath(const std::string& name) const { return (dir / name).string(); }
    std::string shot(const std::string& name) const { return (shots / name).string(); }
    // Counts the machines standing in the running game, not the saved entries in buildPoList;
    // tests compare both where it matters that the two agree. The comparison yields 0 or 1, which
    // is added to n.
    static int onFloor(const nlohmann::json& s, int floor) {
        int n = 0;
        for (const auto& m : s["machines"]) n += m["floor"] == floor;
        return n;
    }
};

// The tests rely on what this record holds: three placed machines, two of them on floor 1, and one
// crystal in stock as entry 0 of buildPanelPoList. Changing the file shifts the counts expected
// below.
const std::string kRecord = std::string(SB_TEST_DATA_DIR) + "/construction.json";

// Goes through the whole build in one run, with a dump at each stage, and then plays again on the
// same dir to see what was stored.
TEST_F(ConstructionScriptTest, AResearchedCrystalIsPlacedConfirmedAndStandsAfterARestart) {
    import(kRecord);
    // The drags are chained: the first picks the preview up at 640 370 and leaves it at 430 420,
    // so the second has to start there. Changing one end point means changing the next start as
    // well.
    const RunResult r = play("wait 1.5\ntap buildButton\nwait 1\naudit BuildPanel\nscreenshot " + shot("build-panel-zh.png") +
                             "\nstate " + statePath("panel.json") +
                             "\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\nstate " + statePath("placing.json") +
                             // onto the crystal generator already standing there: blocked
                             "\ndrag 640 370 430 420\nwait 0.2\nstate " + statePath("blocked.json") +
                             "\nscreenshot " + shot("placement-blocked.png") +
                             "\ndrag 430 420 900 250\nwait 0.2\nscreenshot " + shot("placement-free.png") +
                             "\nstate " + statePath("free.json") + "\ntap PreviewBuildButtons/ok\nwait 0.6\nstate " +
                             statePath("built.json") + "\n");
    // Fatal, because a script that stopped early has not written the later dumps that the checks
    // below read.
    ASSERT_EQ(r.status, 0) << r.out;
    const auto panel = state("panel.json");
    EXPECT_EQ(panel["GameController"]["openStack"], nlohmann::json::array({"BuildPanel"}));
    // A reference into panel, so panel has to stay alive as long as texts is used.
    const auto& texts = panel["BuildPanel"]["texts"];
    EXPECT_EQ(texts["BuildPanel/up/up_title"], "建造");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/nameText"], "水晶");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/successText"], "成功率40%");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/haveText"], "拥有1个");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/goldText"], "15000");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/researchButton/researchButton_text"], "研究");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/buildButton/buildButton_text"], "建造");
    // Item 7 shows a different label on the same button, which covers the row of a machine that
    // cannot be researched.
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem7/researchButton/researchButton_text"], "不可研究");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem8/successText"], "成功率25%");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem8/haveText"], "拥有0个");

    const auto placing = state("placing.json");
    EXPECT_EQ(placing["GameController"]["isBuilding"], true);
    // The build panel is hidden and off the stack, the buttons are no panel of the stack.
    EXPECT_EQ(placing["GameController"]["isOpenWin"], false);
    EXPECT_EQ(placing["BuildPanel"]["isShow"], false);
    EXPECT_EQ(placing["PreviewBuildButtons"]["isShow"], true);
    EXPECT_EQ(placing["PreviewBuildButtons"]["texts"]["PreviewBuildButtons/ok/ok_image/ok_text"], "确定");
    EXPECT_EQ(placing["PreviewBuildButtons"]["texts"]["PreviewBuildButtons/no/no_image/no_text"], "取消");

    const auto built = state("built.json");
    EXPECT_EQ(built["GameController"]["isBuilding"], false);
    // Two machines from the record plus the new one.
    EXPECT_EQ(onFloor(built, 1), 3);
    // Confirming takes the crystal out of stock, 1 - 1 = 0. The entry itself stays in the list
    // with a count of 0.
    EXPECT_EQ(built["saveDataPo"]["buildPanelPoList"][0]["haveCount"], 0);
    // The panel open before the placement stays hidden.
    EXPECT_EQ(built["BuildPanel"]["active"], false);

    // The restarted game rebuilds three machines on floor 1.
    const RunResult again = play("wait 0.5\nstate " + statePath("restart.json") + "\n");
    ASSERT_EQ(again.status, 0) << again.out;
    const auto restart = state("restart.json");
    EXPECT_EQ(onFloor(restart, 1), 3);
    // The three entries of the record come first and the new one is appended, so it is found at
    // index 3, at level 1.
    EXPECT_EQ(restart["saveDataPo"]["buildPoList"].size(), 4u);
    EXPECT_EQ(restart["saveDataPo"]["buildPoList"][3]["level"], 1);
}

// Two plays on one imported record. The second needs the crystal still in stock to get into
// placement at all, so it also depends on the first run having used nothing up.
TEST_F(ConstructionScriptTest, ConfirmAtABlockedSpotIsImpossibleAndCancelChangesNothing) {
    import(kRecord);
    // Common start of both scripts: it ends with the crystal's preview out, ready to be dragged.
    const std::string open = "wait 1.5\ntap buildButton\nwait 1\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\n";
    // The tap on ok is meant to fail: the button does not react over a standing machine, and the
    // script runner ends the program with status 3 and a message saying so.
    const RunResult blocked = play(open + "drag 640 370 430 420\nwait 0.2\ntap PreviewBuildButtons/ok\n");
    EXPECT_EQ(blocked.status, 3);
    EXPECT_NE(blocked.out.find("does not react"), std::string::npos) << blocked.out;

    // Floor 0 takes no machines; floor 2 does: the preview follows the floor switch.
    const RunResult cancel =
        play(open + "tap floorButton0\nwait 1\nstate " + statePath("floor0.json") + "\ntap floorButton1\nwait 1\n" +
             "drag 640 370 900 250\nwait 0.2\ntap PreviewBuildButtons/no\nwait 0.6\nstate " + statePath("cancelled.json") +
             "\n");
    ASSERT_EQ(cancel.status, 0) << cancel.out;
    // Switching to a floor that takes no machines does not end the placement.
    EXPECT_EQ(state("floor0.json")["GameController"]["isBuilding"], true);
    const auto s = state("cancelled.json");
    EXPECT_EQ(s["GameController"]["isBuilding"], false);
    // The drag went to a free spot, so it is the cancel and not a blocked position that keeps the
    // count at three and the stock at one.
    EXPECT_EQ(s["machines"].size(), 3u);
    EXPECT_EQ(s["saveDataPo"]["buildPanelPoList"][0]["haveCount"], 1);
    EXPECT_EQ(s["saveDataPo"]["buildPoList"].size(), 3u);
}

// The menu stays usable while a machine is moved: starting a build meanwhile cancels the move, so the
// machine hidden for it stands where it stood, and the build's placement goes on alone.
TEST_F(ConstructionScriptTest, ABuildStartedDuringAMoveCancelsTheMoveAndShowsTheMachineAgain) {
    import(kRecord);
    // The build panel is opened while the move's preview is still out. The dumps catch three
    // moments: during the move, after the build has replaced it, and after that build is
    // cancelled.
    const RunResult r = play("wait 2\n" + std::string(kTapCrystal) + "wait 1\ntap UpPanel/moveButton\nwait 0.6\n" +
                             "state " + statePath("moving.json") +
                             "\ntap buildButton\nwait 1\ntap BuildPanel/BuildItem0/buildButton\nwait 0.6\nstate " +
                             statePath("building.json") + "\ntap PreviewBuildButtons/no\nwait 0.6\nstate " +
                             statePath("cancelled.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // A hidden machine keeps its entry in tappable but has a null screen position. The list
    // therefore does not shift, and index 0 can be used in all three dumps.
    auto shown = [](const nlohmann::json& s) { return !s["tappable"][0]["screen"].is_null(); };
    const auto moving = state("moving.json");
    // Makes sure index 0 is the crystal generator before shown() is trusted to speak about it.
    ASSERT_EQ(moving["tappable"][0]["name"], "machine1_0");
    EXPECT_FALSE(shown(moving));  // hidden while its preview is out
    const auto building = state("building.json");
    EXPECT_EQ(building["GameController"]["isBuilding"], true);
    EXPECT_EQ(building["PreviewBuildButtons"]["isShow"], true);
    // Checked while the new placement is still running, so it is the start of the build that
    // brings the machine back, not the later cancel.
    EXPECT_TRUE(shown(building));
    const auto cancelled = state("cancelled.json");
    EXPECT_EQ(cancelled["GameController"]["isBuilding"], false);
    EXPECT_TRUE(shown(cancelled));
    EXPECT_EQ(cancelled["saveDataPo"]["buildPoList"][0]["floor"], 1);
    EXPECT_EQ(cancelled["saveDataPo"]["buildPoList"].size(), 3u);
    // The cancelled build leaves the crystal in stock, and the cancelled move leaves both machines
    // on floor 1.
    EXPECT_EQ(cancelled["saveDataPo"]["buildPanelPoList"][0]["haveCount"], 1);
    EXPECT_EQ(onFloor(cancelled, 1), 2);
}

// Three parts, each from a wiped dir: three attempts checked against their own counters, the same
// attempts repeated, and one attempt that cannot be paid. The first part does not fix how many
// attempts succeed; it only demands that counters, price and texts agree.
TEST_F(ConstructionScriptTest, ResearchAttemptsFollowTheSeededDrawsAndAShortBalanceShowsTheTip) {
    const std::string three = "wait 1.5\ntap buildButton\nwait 1\ntap BuildPanel/BuildItem2/researchButton\n"
                              "tap BuildPanel/BuildItem2/researchButton\ntap BuildPanel/BuildItem2/researchButton\n";
    // The gold covers the dearest course, three successes in a row: 1000 + 5000 + 9000 = 15000.
    importJson(R"("boatMaxFloor": 2, "money": 100000, "diamond": 0)");
    const RunResult r = play(three + "state " + statePath("three.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto after = state("three.json");
    // The save starts without research entries and the first attempt adds one. Entries are
    // therefore found by position, not by machine type: type 2 sits at index 0.
    ASSERT_EQ(after["saveDataPo"]["buildPanelPoList"].size(), 1u);
    const auto po = after["saveDataPo"]["buildPanelPoList"][0];
    EXPECT_EQ(po["machineType"], 2);
    EXPECT_EQ(po["totalYanjiuCount"], 3);
    // Two different failure counters are read: totalFailCount goes into the sum of attempts,
    // failCount into the success rate checked further down.
    const int s = po["successCount"], f = po["failCount"], failed = po["totalFailCount"];
    EXPECT_EQ(s + failed, 3);
    EXPECT_EQ(po["haveCount"], s);
    // Beds cost 1000 + 4000 per success so far: the balance tells how the attempts went.
    EXPECT_LE(after["saveDataPo"]["money"].get<int>(), 100000 - 3000);
    // The row shows the counters: the rate of the next attempt and the stock.
    const int base[] = {75, 60, 50, 40};
    const auto& texts = after["BuildPanel"]["texts"];
    // The base rate is picked by the number of successes, 0 to 3, and every counted failure adds
    // 15. With successCount 1 and failCount 2 the row shows 60 + 30 = 90%.
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem2/successText"],
              "成功率" + std::to_string(base[s] + 15 * f) + "%");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem2/haveText"], "拥有" + std::to_string(s) + "个");

    // The same seed gives the same draws.
    fs::remove_all(dir);
    // The replay must start without the counters of the first run, and importJson needs the
    // directory to write its record into.
    fs::create_directories(dir);
    importJson(R"("boatMaxFloor": 2, "money": 100000, "diamond": 0)");
    ASSERT_EQ(play(three + "state " + statePath("replay.json") + "\n").status, 0);
    // Compares the complete lists, every counter included. The first result was already loaded
    // into after, so wiping dir did not touch it.
    EXPECT_EQ(state("replay.json")["saveDataPo"]["buildPanelPoList"], after["saveDataPo"]["buildPanelPoList"]);

    // Short of gold: the tip, and no record is made.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // One gold below the 1000 that a first attempt costs.
    importJson(R"("boatMaxFloor": 2, "money": 999, "diamond": 0)");
    ASSERT_EQ(play("wait 1.5\ntap buildButton\nwait 1\ntap BuildPanel/BuildItem2/researchButton\nwait 0.6\nstate " +
                   statePath("short.json") + "\n")
                  .status,
              0);
    const auto shortOf = state("short.json");
    EXPECT_TRUE(shortOf["saveDataPo"]["buildPanelPoList"].empty());
    EXPECT_EQ(shortOf["saveDataPo"]["money"], 999);
    EXPECT_EQ(shortOf["MsgBoxUI"]["texts"]["MsgBoxUI/tipBox1/tipBox1_contentText"], "余额不足");
}

// Same panel and record as the Chinese test. Labels and numbers are joined without a space, so
// "Success rate40%" is the exact text expected.
TEST_F(ConstructionScriptTest, BuildPanelInEnglish) {
    import(kRecord);
    const RunResult r = play("wait 1.5\ntap buildButton\nwait 1\naudit BuildPanel\nscreenshot " + shot("build-panel-en.png") +
                                 "\nstate " + statePath("en.json") + "\n",
                             "en");
    ASSERT_EQ(r.status, 0) << r.out;
    // Taken as a copy, since the state() result it comes from is not kept in a variable.
    const auto texts = state("en.json")["BuildPanel"]["texts"];
    EXPECT_EQ(texts["BuildPanel/up/up_title"], "Build");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/successText"], "Success rate40%");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/haveText"], "Have1");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem2/haveText"], "Have0");
    // With no success and no failure counted, the rate is the plain base of 75, the same base the
    // research test starts from.
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem2/successText"], "Success rate75%");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem7/researchButton/researchButton_text"], "not researchable");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem0/buildButton/buildButton_text"], "Build");
    EXPECT_EQ(texts["BuildPanel/scroll/content/BuildItem1/researchButton/researchButton_text"], "Research");
}

// No record is imported, so this runs on the game's own starting state: one crystal at level 1 and
// 1000 gold.
TEST_F(ConstructionScriptTest, ATapOnTheCrystalOpensTheMachinePanelAndItsUpgradeCostsFiftyGold) {
    // The texts are compared character for character, including the color tags, the full-width
    // colons and the mix of \n and \r\n inside attr.
    struct Case {
        const char* lang;
        const char* title;
        const char* name;
        const char* attr;
        const char* need;
        const char* up;
    } cases[] = {
        {"zh", "机器", "水晶",
         "基础工作时长为<color=#00FF00>6</color>秒。\n每次工作将获得：<color=yellow>8金币</color>，<color=#00FFFF>1钻石<"
         "/color>。\r\n升到25级，<color=yellow>金币</color>收益将增加10%",
         "升级需要：<color=yellow>50金币</color>。", "升级"},
        {"en", "Machine", "Crystal",
         "The basic working time is <color=#00FF00>6</color> seconds.\nEach job will get：<color=yellow>8Gold</"
         "color>，<color=#00FFFF>1Diamond</color>。\r\nUp to 25 level, <color=yellow>Gold</color> income will increase "
         "10%",
         "Upgrade need：<color=yellow>50Gold</color>。", "Upgrade"},
    };
    for (const Case& c : cases) {
        // Names the language in any failure message, as both cases share the same assertions.
        SCOPED_TRACE(c.lang);
        fs::remove_all(dir);
        // Each language starts over. Otherwise the second pass would find the crystal at level 2
        // and 50 gold already spent.
        fs::create_directories(dir);
        const std::string lang = c.lang;
        // The panel is dumped only 0.1 s after the upgrade tap, so the new level has to appear in
        // it at once. It is then closed before the second tap on the crystal, which needs the
        // panel out of the way.
        const RunResult r = play("wait 2\nstate " + statePath("before.json") + "\n" + kTapCrystal + "wait 1\naudit UpPanel\nscreenshot " +
                                     shot("machine-panel-" + lang + ".png") + "\nstate " + statePath("open.json") +
                                     "\ntap UpPanel/upButton\nwait 0.1\nstate " + statePath("up.json") +
                                     "\ntap UpPanel/up/CloseButton\nwait 0.6\n" + kTapCrystal + "wait 0.6\n" +
                                     "state " + statePath("again.json") + "\n",
                                 lang);
        ASSERT_EQ(r.status, 0) << r.out;
        // Nothing is open until the tap on the crystal generator, which then opens the machine panel.
        const auto before = state("before.json");
        EXPECT_EQ(before["GameController"]["openStack"], nlohmann::json::array());
        EXPECT_EQ(before["UpPanel"]["isShow"], false);
        EXPECT_EQ(before["tappable"][0]["name"], "machine1_0");
        const auto open = state("open.json");
        EXPECT_EQ(open["GameController"]["openStack"], nlohmann::json::array({"UpPanel"}));
        EXPECT_EQ(open["UpPanel"]["isShow"], true);
        const auto& t = open["UpPanel"]["texts"];
        EXPECT_EQ(t["UpPanel/up/up_title"], c.title);
        EXPECT_EQ(t["UpPanel/nameText"], c.name);
        EXPECT_EQ(t["UpPanel/lvText"], "Lv 1");
        EXPECT_EQ(t["UpPanel/attrLabel"], c.attr);
        EXPECT_EQ(t["UpPanel/needLabel"], c.need);
        EXPECT_EQ(t["UpPanel/upButton/upButton_text"], c.up);
        const auto up = state("up.json");
        // 1000 - 50 = 950, and the level in the save and on the label both go from 1 to 2.
        EXPECT_EQ(up["saveDataPo"]["money"], 950);
        EXPECT_EQ(up["saveDataPo"]["buildPoList"][0]["level"], 2);
        EXPECT_EQ(up["UpPanel"]["texts"]["UpPanel/lvText"], "Lv 2");
        // Closed and tapped again: it opens again (a tap while it is open would do nothing).
        EXPECT_EQ(state("again.json")["GameController"]["openStack"], nlohmann::json::array({"UpPanel"}));
    }
}

TEST_F(ConstructionScriptTest, AShortBalanceUpgradesNothingAndShowsTheTip) {
    // One gold short of the price of 50. The machine stands on floor 1, the floor in view at the
    // start, so that the tap on machine1_0 finds it.
    importJson(R"("boatMaxFloor": 2, "money": 49,
        "buildPoList": [{"machineType": 0, "floor": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}, "level": 1}])");
    const RunResult r = play("wait 2\n" + std::string(kTapCrystal) + "wait 1\nstate " + statePath("open.json") +
                             "\ntap UpPanel/upButton\nwait 0.6\nstate " + statePath("short.json") + "\n", "en");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(state("open.json")["GameController"]["openStack"], nlohmann::json::array({"UpPanel"}));
    const auto s = state("short.json");
    // Neither side of the trade may happen: the gold stays at 49 and the level at 1.
    EXPECT_EQ(s["saveDataPo"]["money"], 49);
    EXPECT_EQ(s["saveDataPo"]["buildPoList"][0]["level"], 1);
    EXPECT_EQ(s["MsgBoxUI"]["texts"]["MsgBoxUI/tipBox1/tipBox1_contentText"], "Insufficient balance");
}

// Declines the sale first and accepts it second within one run, which shows that the question
// alone changes nothing.
TEST_F(ConstructionScriptTest, ALevelThreeMachineSellsForAThousandAfterTheConfirmation) {
    // Starting from 0 gold makes the balance after the sale equal to the refund.
    importJson(R"("boatMaxFloor": 2, "money": 0,
        "buildPoList": [{"machineType": 0, "floor": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}, "level": 3}])");
    // After the cancel the script taps sellButton again without tapping the machine, so the
    // machine panel has to stay open behind the question.
    const RunResult r = play("wait 2\n" + std::string(kTapCrystal) + "wait 1\ntap UpPanel/sellButton\nwait 0.6\n" +
                             "screenshot " + shot("machine-sell-zh.png") + "\nstate " + statePath("ask.json") +
                             "\ntap MsgBoxUI/tipBox2/tipBox2_cancelButton\nwait 0.6\nstate " + statePath("no.json") +
                             "\ntap UpPanel/sellButton\nwait 0.6\ntap MsgBoxUI/tipBox2/tipBox2_okButton\nwait 1\nstate " +
                             statePath("sold.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(state("ask.json")["MsgBoxUI"]["texts"]["MsgBoxUI/tipBox2/tipBox2_contentText"],
              "出售将返还50%（1000）的金币，确定出售吗？");
    const auto no = state("no.json");
    EXPECT_EQ(no["saveDataPo"]["money"], 0);
    EXPECT_EQ(no["machines"].size(), 1u);
    const auto sold = state("sold.json");
    // The amount paid is the one the question announced: 1000, half of 2000.
    EXPECT_EQ(sold["saveDataPo"]["money"], 1000);
    EXPECT_TRUE(sold["machines"].empty());
    EXPECT_TRUE(sold["saveDataPo"]["buildPoList"].empty());
    // The sale also closes the machine panel, whose machine no longer exists.
    EXPECT_EQ(sold["GameController"]["isOpenWin"], false);

    // In English.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The record has to be imported again because the first run sold its only machine.
    importJson(R"("boatMaxFloor": 2, "money": 0,
        "buildPoList": [{"machineType": 0, "floor": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}, "level": 3}])");
    // Stops at the question; only the wording differs by language, and the sale itself was checked
    // above.
    ASSERT_EQ(play("wait 2\n" + std::string(kTapCrystal) + "wait 1\ntap UpPanel/sellButton\nwait 0.6\nscreenshot " +
                       shot("machine-sell-en.png") + "\nstate " + statePath("ask.json") + "\n",
                   "en")
                  .status,
              0);
    EXPECT_EQ(state("ask.json")["MsgBoxUI"]["texts"]["MsgBoxUI/tipBox2/tipBox2_contentText"],
              "Selling will return 50% (1000) gold, are you sure to sell?");
}

TEST_F(ConstructionScriptTest, AMachineMovedToAnotherFloorStaysThereAfterARestart) {
    // A third floor is needed to have somewhere to move to. Level 2 tells the moved machine from a
    // newly built one, which starts at level 1, and the balance of 0 shows that moving asks for no
    // gold.
    importJson(R"("boatMaxFloor": 3, "money": 0,
        "buildPoList": [{"machineType": 0, "floor": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}, "level": 2}])");
    // There is no drag: the preview goes along with the floor switch and is confirmed where it
    // then stands, so that spot on floor 2 has to be free.
    const RunResult r = play("wait 2\n" + std::string(kTapCrystal) + "wait 1\ntap UpPanel/moveButton\nwait 0.6\n" +
                             "state " + statePath("moving.json") + "\ntap floorButton2\nwait 1.5\nscreenshot " +
                             shot("machine-move-floor2.png") + "\ntap PreviewBuildButtons/ok\nwait 0.6\nstate " +
                             statePath("moved.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto moving = state("moving.json");
    EXPECT_EQ(moving["GameController"]["isBuilding"], true);
    EXPECT_EQ(moving["UpPanel"]["isShow"], false);
    const auto moved = state("moved.json");
    // The existing entry changes its floor in place, so it is still at index 0.
    EXPECT_EQ(moved["saveDataPo"]["buildPoList"][0]["floor"], 2);
    EXPECT_EQ(onFloor(moved, 2), 1);
    EXPECT_EQ(moved["UpPanel"]["active"], false);
    // Plays again on the same dir, so the machine is rebuilt from what the move saved.
    ASSERT_EQ(play("wait 0.5\nstate " + statePath("restart.json") + "\n").status, 0);
    const auto restart = state("restart.json");
    EXPECT_EQ(onFloor(restart, 2), 1);
    // Together with the count on floor 2 this rules out a copy left on the old floor.
    EXPECT_EQ(onFloor(restart, 1), 0);
    EXPECT_EQ(restart["machines"][0]["level"], 2);
}
}  // namespace
