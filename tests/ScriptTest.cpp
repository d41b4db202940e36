// Scripted headless runs through the real program: taps through the menu, the floor buttons and the
// settings panel, with state snapshots, label texts and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "Welcome.h"

namespace fs = std::filesystem;

namespace {
// Each test writes a script, runs the program on it in a separate process and then judges the exit
// status, the output and the files left behind. A script that fails ends with status 3, so a
// status of 0 also shows that its taps found their targets.
class ScriptTest : public ScriptedRun {
  protected:
    // Seed, clock and device id are fixed so that runs repeat. Each call overwrites script.txt but
    // keeps the rest of the data directory, so a second play in one test starts from what the
    // first one left there.
    RunResult play(const std::string& script, const std::string& extra = "") {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return runStarboat("--headless --seed 4 --now \"2025-03-04 05:06:07\" --data-dir " + dir.string() +
                               " --device-id script-device " + extra + " --script " + file.string(),
                           true);
    }
    // Gives text rather than a path because the result is spliced into a script line.
    std::string shot(const std::string& name) const { return (shots / name).string(); }
};
}  // namespace

TEST_F(ScriptTest, FloorButtonsSwitchTheViewAndTheirColours) {
    // The first picture is taken before any floor button is tapped; the later ones follow a wait
    // of one second, which lets the view change.
    const RunResult r =
        play(std::string(kCloseWelcome) + "wait 1\nscreenshot " + shot("floor1.png") + "\ntap floorButton0\nwait 1\nscreenshot " +
             shot("floor0.png") + "\nstate " + (dir / "s0.json").string() +
             "\ntap floorButton1\nwait 1\nstate " + (dir / "s1.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(state("s0.json")["GameController"]["floor"], 0);
    EXPECT_EQ(state("s1.json")["GameController"]["floor"], 1);
    for (const char* png : {"floor0.png", "floor1.png"}) {
        ASSERT_TRUE(fs::exists(shots / png)) << png;
        // The size floor catches a picture that is written but nearly blank, since a flat image
        // compresses to very little.
        EXPECT_GT(fs::file_size(shots / png), 10000u) << png;
    }
    // A new game has floors 0 and 1: the button of floor 2 is hidden and a tap on it fails the script.
    const RunResult hidden = play(std::string(kCloseWelcome) + "wait 0.5\ntap floorButton2\n");
    EXPECT_EQ(hidden.status, 3);
    EXPECT_NE(hidden.out.find(":7:"), std::string::npos) << hidden.out;
}

TEST_F(ScriptTest, SettingsPanelSwitchesLanguageAndStoresItsChoices) {
    // One run covers the whole visit to the panel, with a state saved at each stage. The files are
    // compared only after the program has ended.
    const RunResult r =
        play(std::string(kCloseWelcome) + "wait 1\ntap settingButton\nwait 1\nstate " + (dir / "open.json").string() +
             "\ntap SetttingUI/panel1/panel1_audioButton\ntap SetttingUI/panel1/panel1_musicButton"
             "\ntap SetttingUI/langButtonEn\nwait 0.5\nscreenshot " +
             shot("settings-en.png") + "\nstate " + (dir / "en.json").string() +
             "\ntap SetttingUI/langButtonCn\nwait 0.5\n"
             "screenshot " +
             shot("settings-zh.png") + "\nstate " + (dir / "zh.json").string() +
             "\ntap SetttingUI/up/CloseButton\nwait 1\nstate " + (dir / "closed.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto open = state("open.json");
    EXPECT_EQ(open["GameController"]["isOpenWin"], true);
    // The stack lists the open panels by name, so an exact match also shows that no other panel is
    // open.
    EXPECT_EQ(open["GameController"]["openStack"], nlohmann::json::array({"SetttingUI"}));
    // Joins the panel's label texts for a search that need not know each label's path. The bar
    // between them keeps a match from running across two labels. The state must contain
    // SetttingUI, because indexing a const json with an absent key is undefined.
    auto texts = [](const nlohmann::json& s) {
        std::string all;
        for (const auto& [path, text] : s["SetttingUI"]["texts"].items())
            all += text.get<std::string>() + "|";
        return all;
    };
    EXPECT_NE(texts(state("en.json")).find("Music"), std::string::npos) << texts(state("en.json"));
    EXPECT_NE(texts(state("zh.json")).find("音乐"), std::string::npos) << texts(state("zh.json"));
    const auto closed = state("closed.json");
    EXPECT_EQ(closed["GameController"]["isOpenWin"], false);
    EXPECT_TRUE(closed["GameController"]["openStack"].empty());
    EXPECT_TRUE(fs::exists(shots / "settings-en.png"));
    EXPECT_TRUE(fs::exists(shots / "settings-zh.png"));
}

TEST_F(ScriptTest, TipBoxesOpenAndCloseAndEscapeClosesTheTopPanel) {
    // The tip box is closed by its own button first, so Escape finds the settings panel on top.
    const RunResult r =
        play(std::string(kCloseWelcome) + "wait 1\ntap MainMenuPanel/universeButton\nwait 0.6\nstate " + (dir / "tip.json").string() +
             "\ntap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 0.6\ntap settingButton\nwait 0.6\n"
             "key Escape\nwait 0.6\nstate " +
             (dir / "esc.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto tip = state("tip.json");
    std::string texts;
    // items() refers to the json it was called on, so the state is held in tip for the length of
    // the loop.
    for (const auto& [path, text] : tip["MsgBoxUI"]["texts"].items()) texts += text.get<std::string>();
    EXPECT_NE(texts.find("宇宙暂未开放！"), std::string::npos) << texts;
    EXPECT_EQ(state("esc.json")["GameController"]["isOpenWin"], false);
}

TEST_F(ScriptTest, ABadCommandStopsTheRunWithItsLineNumber) {
    struct Case {
        const char* script;
        const char* line;
    } cases[] = {{"wait 1\nfly away\n", ":2:"},
                 {"tap NoSuchWidget\n", ":1:"},
                 {"wait\n", ":1:"},
                 {"# comment\n\nwait 0.1\ndrag 1 2 3\n", ":4:"}};
    for (const Case& c : cases) {
        const RunResult r = play(c.script);
        EXPECT_EQ(r.status, 3) << c.script;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
}

TEST_F(ScriptTest, ListWidgetsNamesEveryWidgetByItsPath) {
    const RunResult r =
        runStarboat("--list-widgets --data-dir " + dir.string() + " --device-id script-device");
    ASSERT_EQ(r.status, 0);
    // These are the names a script's tap command takes: a nested widget is written as its path
    // from the panel down, a top-level one as its bare name.
    for (const char* path : {"floorButton0", "MainMenuPanel/universeButton", "SetttingUI/up/CloseButton",
                             "SetttingUI/panel1/panel1_musicButton", "SetttingUI/langButtonEn",
                             "MsgBoxUI/tipBox1/tipBox1_okButton", "settingButton", "buildButton"})
        EXPECT_NE(r.out.find(path), std::string::npos) << path;
}

TEST_F(ScriptTest, EveryFloorButtonShowsItsFloorOnAShipWithAllSixFloors) {
    const std::string record = std::string(SB_SOURCE_DIR) + "/scripts/examples/all-floors.json";
    // The import must come before play and use the same data directory and device id, so that the
    // run starts from this ship.
    ASSERT_EQ(runStarboat("save import " + record + " --restamp --data-dir " + dir.string() +
                          " --device-id script-device")
                  .status,
              0);
    std::string script = std::string(kCloseWelcome) + "wait 1\n";
    // Floor 1 comes last, so its button is tapped while floor 5 is showing.
    for (int k : {0, 2, 3, 4, 5, 1}) {
        script += "tap floorButton" + std::to_string(k) + "\nwait 1.5\nscreenshot " +
                  shot("all-floors-" + std::to_string(k) + ".png") + "\nstate " +
                  (dir / ("f" + std::to_string(k) + ".json")).string() + "\n";
    }
    const RunResult r = play(script);
    ASSERT_EQ(r.status, 0) << r.out;
    for (int k = 0; k < 6; ++k) {
        const auto s = state("f" + std::to_string(k) + ".json");
        EXPECT_EQ(s["GameController"]["floor"], k);
        EXPECT_TRUE(fs::exists(shots / ("all-floors-" + std::to_string(k) + ".png"))) << k;
    }
    // The magic circle on floor 5 raises every yield by 5 percent.
    EXPECT_EQ(state("f1.json")["GameController"]["m1"], 5);
}

TEST_F(ScriptTest, TapOnTapsAWorldObjectByItsName) {
    // The first tapon opens UpPanel, which is closed again before the second machine is tapped.
    const RunResult r =
        play(std::string(kCloseWelcome) + "wait 2\nstate " + (dir / "s.json").string() +
             "\ntapon machine1_0\nwait 0.6\ntap UpPanel/up/CloseButton\nwait 0.6\ntapon machine1_1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto s = state("s.json");
    // Stops the test here if the list is too short, because indexing past the end of a const json
    // array is undefined.
    ASSERT_GE(s["tappable"].size(), 2u);
    EXPECT_EQ(s["tappable"][0]["name"], "machine1_0");
    EXPECT_EQ(s["tappable"][0]["screen"].size(), 2u);
    const RunResult missing = play("wait 0.5\ntapon machine7_0\n");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.out.find(":2: no world object machine7_0"), std::string::npos) << missing.out;
}

TEST_F(ScriptTest, ALineIsWholeTextAndEveryNumberOfItACommandCanUse) {
    // Columns are counted in bytes from 1: "state a.json" is 12 bytes long, so the NUL after it is
    // at column 13. That script is built with an explicit length of 42 because a plain C string
    // would end at the NUL. In the escape case the bad byte is reported rather than the unknown
    // command "fly", so the text check comes first.
    const struct {
        const char* name;
        std::string script;
        int status;
        const char* says;  // in the output, when the script fails
    } cases[] = {
        {"byte order mark", "\xEF\xBB\xBFwait 0.1\n", 0, ""},
        {"NUL inside a line", std::string("wait 0.1\nstate a.json\0../../elsewhere.json\n", 42), 3,
         ":2: not a line of text (byte 0x00 at column 13)"},
        {"terminal escape", "wait 0.1\nfly \x1b]0;owned\x07\n", 3,
         ":2: not a line of text (byte 0x1B at column 5)"},
        {"malformed UTF-8", "wait \xC3\x28\n", 3, ":1: not a line of text (byte 0xC3 at column 6)"},
        {"drag of a negative time", "drag 100 100 200 200 -1\n", 3, ":1: drag needs a time from 0"},
        {"drag of nan seconds", "drag 100 100 200 200 nan\n", 3, ":1: drag: \"nan\" is not a finite number"},
        {"pinch of a negative time", "pinch 640 360 100 200 -1\n", 3, ":1: pinch needs a time from 0"},
        {"a word after the number", "wait 5 junk\n", 3, ":1: wait: \"junk\" is not a finite number"},
        {"wait of infinity", "wait inf\n", 3, ":1: wait: \"inf\" is not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = play(c.script);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // If the line were cut at its NUL, the state command would write this file.
        EXPECT_FALSE(fs::exists(dir / "a.json"));
    }
    // A binary file as a script: refused at its first line, and none of its bytes reach the terminal.
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 73 + 11) % 256);
    const RunResult r = play(binary);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find(":1: not a line of text"), std::string::npos) << r.out;
    // Only newlines and printable ASCII may appear. Bytes from 0x80 up fail whether char is
    // signed, where they are negative, or unsigned, where they exceed 0x7F.
    for (const char c : r.out)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
            << "a raw byte " << int(static_cast<unsigned char>(c));
}
