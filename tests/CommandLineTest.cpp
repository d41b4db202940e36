// Runs the real program: options, headless runs, state snapshots and the save commands.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "app/Options.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
using Result = RunResult;

// Each test starts the program as a separate process through runStarboat or runCommand and judges
// it by exit status, captured output and the files it leaves under dir. Nothing is shared in
// memory, so one run can see what an earlier one stored only through the same data directory and
// device id.
class CommandLineTest : public ScriptedRun {
  protected:
    // Both options come from here so that successive calls in a test open the same record. A test
    // that needs another identity passes its own id. The string has no space at either end, so
    // callers add their own.
    std::string common(const std::string& device = "cli-device-42") const {
        return "--data-dir " + dir.string() + " --device-id " + device;
    }
};
}  // namespace

TEST_F(CommandLineTest, HelpAndUnknownOptions) {
    const Result help = runStarboat("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"--headless", "--seconds", "--data-dir", "--device-id", "--seed", "--now",
                             "--lang", "--state", "save"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // Status 2 stands for a command line that cannot be accepted. Further down, status 1 means a
    // valid command that failed and status 3 a script that stopped on an error.
    EXPECT_EQ(runStarboat("--no-such-option").status, 2);
    EXPECT_EQ(runStarboat("--lang fr").status, 2);
    EXPECT_EQ(runStarboat("--now yesterday").status, 2);
}

TEST_F(CommandLineTest, HeadlessRunLeavesThePlayTimeSaveAndASnapshot) {
    const fs::path state = dir / "state.json";
    // The seed, the clock and the device id are all fixed, because the checks below expect exact
    // values from this run.
    const Result r = runStarboat("--headless --seconds 40 --seed 3 --now \"2025-02-03 04:05:06\" " +
                                 common() + " --state " + state.string());
    ASSERT_EQ(r.status, 0);
    std::ifstream in(state);
    // ordered_json keeps the keys in file order, which the check on the first key needs. Plain
    // json sorts them, and "GameController" would then come before "saveDataPo".
    const auto snap = nlohmann::ordered_json::parse(in);
    const auto& rec = snap["saveDataPo"];
    EXPECT_EQ(rec["money"], 1000);
    EXPECT_EQ(rec["deviceUniqueIdentifier"], "cli-device-42");
    ASSERT_EQ(rec["AchiPoList"].size(), 1u);
    EXPECT_EQ(rec["AchiPoList"][0]["achiType"], 8);
    EXPECT_EQ(rec["AchiPoList"][0]["dataCount"], 31);
    EXPECT_EQ(snap["GameController"]["floor"], 1);
    EXPECT_EQ(snap["GameController"]["gameStatus"], "Idle");
    EXPECT_EQ(snap.begin().key(), "saveDataPo");
    // The record was stored: the export prints exactly the record as saved, in the compact form.
    const Result exported = runStarboat("save export " + common());
    ASSERT_EQ(exported.status, 0);
    auto back = nlohmann::ordered_json::parse(exported.out);
    // Life and stamina change in fights between save points; everything else was saved as it is.
    auto held = rec;
    // The two changing fields are removed from both records in place, so everything else is still
    // compared strictly: a key missing or added elsewhere fails the test.
    for (auto* r : {&back, &held})
        for (auto& h : (*r)["heroPoList"]) h.erase("curBa"), h.erase("curBb");
    EXPECT_EQ(back, held);
    // Compact JSON puts nothing between a key's colon and its value, so a colon followed by a
    // space would show an indented dump.
    EXPECT_EQ(exported.out.find(": "), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "starboat.log"));
}

TEST_F(CommandLineTest, SameSeedSameRun) {
    // Each run gets a directory of its own, otherwise the second could load what the first had
    // saved. The outputs are compared byte for byte, so nothing printed may depend on that
    // directory.
    auto run = [&](const std::string& sub) {
        fs::create_directories(dir / sub);
        const Result r =
            runStarboat("--headless --seconds 5 --seed 11 --now \"2025-02-03 04:05:06\" --data-dir " +
                        (dir / sub).string() + " --device-id same-device --state -");
        EXPECT_EQ(r.status, 0);
        return r.out;
    };
    EXPECT_EQ(run("a"), run("b"));
}

TEST_F(CommandLineTest, ImportAndExportRoundTripAndBadInputLeavesTheStoreAlone) {
    const fs::path good = dir / "good.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts. The record already names the id that common() passes, so the import
    // needs no --restamp.
    std::ofstream(good) << R"({"playerName":"Tester","money":777,"deviceUniqueIdentifier":"cli-device-42"})";
    ASSERT_EQ(runStarboat("save import " + good.string() + " " + common()).status, 0);
    const Result exported = runStarboat("save export " + common());
    ASSERT_EQ(exported.status, 0);
    const auto rec = nlohmann::json::parse(exported.out);
    EXPECT_EQ(rec["money"], 777);
    EXPECT_EQ(rec["boatMaxFloor"], 2);  // missing keys take their new-record values

    // A headless start on this device loads the imported record.
    const Result run = runStarboat("--headless --seconds 1 --seed 1 " + common() + " --state -");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(nlohmann::json::parse(run.out)["saveDataPo"]["playerName"], "Tester");

    // The three inputs fail at different depths: text that is not JSON, JSON whose top level is an
    // array, and an object whose money is a string.
    for (const char* bad : {"not json", "[1,2]", R"({"money":"x"})"}) {
        const fs::path f = dir / "bad.json";
        // Opening the stream truncates the file. Without that, "[1,2]" written over "not json"
        // would leave "[1,2]son" and test something else.
        std::ofstream(f) << bad;
        EXPECT_EQ(runStarboat("save import " + f.string() + " " + common()).status, 1) << bad;
        // The comparison is with the export taken before the one-second headless run, so that run
        // must have left the stored record unchanged too.
        EXPECT_EQ(runStarboat("save export " + common()).out, exported.out) << bad;
    }
    EXPECT_EQ(runStarboat("save import " + (dir / "missing.json").string() + " " + common()).status, 1);
    // Another device cannot read it.
    EXPECT_EQ(runStarboat("save export " + common("someone-else")).status, 1);
}

TEST_F(CommandLineTest, ImportWithRestampBindsTheRecordToThisDevice) {
    const fs::path f = dir / "other.json";
    // The id in the file differs from the one common() passes, so the export can show this
    // device's id only if --restamp replaced it.
    std::ofstream(f) << R"({"money":5,"deviceUniqueIdentifier":"another-device"})";
    ASSERT_EQ(runStarboat("save import " + f.string() + " --restamp " + common()).status, 0);
    const auto rec = nlohmann::json::parse(runStarboat("save export " + common()).out);
    EXPECT_EQ(rec["deviceUniqueIdentifier"], "cli-device-42");
}

TEST_F(CommandLineTest, ExportWithNothingStoredFails) {
    EXPECT_EQ(runStarboat("save export " + common()).status, 1);
}

TEST_F(CommandLineTest, ShortDeviceIdentifierStillStartsAndSaves) {
    const Result r = runStarboat("--headless --seconds 32 --seed 2 " + common("ab") + " --state -");
    ASSERT_EQ(r.status, 0);
    // The export finds a record only if the 32-second run stored one under the two-letter id, so
    // this status proves the save as well as the start.
    EXPECT_EQ(runStarboat("save export " + common("ab")).status, 0);
}

TEST_F(CommandLineTest, ImportKeepsTheRecordItReplaces) {
    const fs::path a = dir / "a.json", b = dir / "b.json";
    // Neither record carries a device id, hence --restamp on each import. Importing a, b and a
    // again moves the money from 111 to 222 and back; the first import has nothing to keep, the
    // other two each replace a record.
    std::ofstream(a) << R"({"playerName":"First","money":111})";
    std::ofstream(b) << R"({"playerName":"Second","money":222})";
    ASSERT_EQ(runStarboat("save import " + a.string() + " --restamp " + common()).status, 0);
    ASSERT_EQ(runStarboat("save import " + b.string() + " --restamp " + common()).status, 0);
    ASSERT_EQ(runStarboat("save import " + a.string() + " --restamp " + common()).status, 0);
    const Result now = runStarboat("save export " + common());
    EXPECT_EQ(nlohmann::json::parse(now.out)["money"], 111);
    // Both replaced records are still in the store: the first one, then the second under ".1".
    std::string error;
    // The store is opened directly, which is possible here because every program run above has
    // already ended.
    auto store = SqliteKeyValueStore::open((dir / "prefs.sqlite3").string(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->hasKey("pelvorin.before-import"));
    EXPECT_TRUE(store->hasKey("pelvorin.before-import.1"));
    // Different contents show that the second replaced record was neither written over the first
    // nor a copy of it.
    EXPECT_NE(store->getString("pelvorin.before-import"), store->getString("pelvorin.before-import.1"));
}

TEST_F(CommandLineTest, HelpScriptPrintsOneLinePerCommandOfTheVerbTable) {
    const Result r = runStarboat("--help-script");
    EXPECT_EQ(r.status, 0);
    // The spaces at both ends tie each entry to the indentation and to the end of its argument
    // list, so a longer verb or argument name does not match by accident.
    for (const char* line : {"  wait S ", "  tap PATH ", "  tapon NAME ", "  tapxy X Y ",
                             "  drag X1 Y1 X2 Y2 [S] ", "  pinch X Y D1 D2 [S] ", "  wheel N ", "  key NAME ",
                             "  screenshot FILE ", "  state FILE ", "  text PATH "})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    // A script with a verb outside the table points at the list.
    std::ofstream(dir / "bad.txt") << "wait 0.1\nfly 3\n";
    const Result bad =
        runStarboat("--headless --seed 1 " + common() + " --script " + (dir / "bad.txt").string(), true);
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.out.find(":2: unknown command \"fly\" (starboat --help-script lists them)"),
              std::string::npos)
        << bad.out;
}

TEST_F(CommandLineTest, NumbersAnOptionCannotMeanAreRefused) {
    // The accepted seed, 18446744073709551615, is 2^64 - 1; one more must be refused and not wrap
    // to 0. "0x10" and "1.5" begin with digits, so a parser that stopped at the first odd
    // character would take them as 0 and 1. A NaN compares false with everything, so a plain "less
    // than zero" test would let it through.
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"--seed -1", 2},
        {"--seed 99999999999999999999999", 2},
        {"--seed 18446744073709551616", 2},
        {"--seed 0x10", 2},
        {"--seed 1.5", 2},
        {"--seed 18446744073709551615", 0},
        {"--hide-after nan", 2},
        {"--hide-after -1", 2},
        {"--hide-after inf", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // With --seconds 0 the one accepted seed finishes at once, and the refused values never
        // need a run.
        const Result r = runStarboat("--headless --seconds 0 " + common() + " " + c.args, true);
        EXPECT_EQ(r.status, c.status) << r.out;
        if (c.status == 2) {
            EXPECT_NE(r.out.find("expected"), std::string::npos) << r.out;
        }
    }
}

TEST_F(CommandLineTest, AnInputFileThatCannotBeReadEndsWithStatusOneForAScriptAndAnImportAlike) {
    fs::create_directories(dir / "folder");
    // One byte over the limit: 64 * 1024 * 1024 is 67108864, and the file holds 67108865.
    std::ofstream(dir / "big.txt") << std::string(64 * 1024 * 1024 + 1, '#');
    // A script over its limit is refused before the game starts: nothing is made or stored.
    const Result big =
        runStarboat("--headless " + common() + " --script " + (dir / "big.txt").string(), true);
    EXPECT_EQ(big.status, 1) << big.out;
    EXPECT_NE(big.out.find("is larger than 64 MB"), std::string::npos) << big.out;
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3"));
    // Each path fails in its own way: nothing to open, a folder in place of a file, and a device
    // that never reaches an end, where a reader waiting for the end would never return.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", (dir / "missing.txt").string()},
        {"directory", (dir / "folder").string()},
        {"device", "/dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result script = runStarboat("--headless " + common() + " --script " + c.path, true);
        EXPECT_EQ(script.status, 1) << script.out;
        EXPECT_NE(script.out.find("cannot run the script: "), std::string::npos) << script.out;
        const Result import = runStarboat("save import " + c.path + " " + common(), true);
        EXPECT_EQ(import.status, 1) << import.out;
    }
}

TEST_F(CommandLineTest, ADataDirectoryTooLongForTheStoreIsSaidToBeTooLong) {
    // Built of folders of 100 bytes to 491 bytes in all, one more than the store's file name leaves room for.
    std::string longest = dir.string();
    while (longest.size() + 101 < 491) longest += "/" + std::string(100, 'd');
    // The loop adds 101 bytes a round, a slash and 100 letters, and stays below 491; this last
    // folder fills the rest. From a 30-byte dir it goes 131, 232, 333, 434, and then a slash and
    // 56 letters make 491.
    longest += "/" + std::string(491 - longest.size() - 1, 'e');
    // The message quotes a length, and a temporary directory reached through a symbolic link could
    // resolve to a longer or shorter path. weakly_canonical also accepts folders that do not exist
    // yet.
    ASSERT_EQ(fs::weakly_canonical(longest).string().size(), 491u);
    for (const char* command :
         {"--headless --seconds 1", "save import - <" SB_SOURCE_DIR "/scripts/examples/all-floors.json"}) {
        SCOPED_TRACE(command);
        // For the import the options land behind the input redirection. The shell takes a
        // redirection out wherever it stands, so the program still receives them.
        const Result r =
            runStarboat(std::string(command) + " --data-dir " + longest + " --device-id x", true);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("its path is too long (491 bytes; the store needs one of at most 490)"),
                  std::string::npos)
            << r.out;
    }
    // One byte shorter still works.
    const std::string fits = longest.substr(0, longest.size() - 1);
    EXPECT_EQ(runStarboat("--headless --seconds 1 --data-dir " + fits + " --device-id x").status, 0);
}

TEST_F(CommandLineTest, ARecordExportedLargerThanScriptsMayBeImportsBack) {
    // Crew entries given as {} are written out whole: a 2 MB import becomes a 70 MB record.
    const fs::path small = dir / "small.json";
    {
        // The inner block closes the stream, so the whole file is written before the import reads
        // it.
        std::ofstream out(small);
        out << R"({"deviceUniqueIdentifier":"cli-device-42","heroPoList":[)";
        for (int i = 0; i < 540000; ++i) out << (i ? ",{}" : "{}");
        out << "]}";
    }
    ASSERT_EQ(runStarboat("save import " + small.string() + " " + common()).status, 0);
    const fs::path exported = dir / "exported.json";
    // The export goes straight to a file through the shell, because the import below needs it as a
    // file.
    ASSERT_EQ(runCommand(std::string(SB_STARBOAT_EXE) + " save export " + common() + " >" + exported.string())
                  .status,
              0);
    // This guards the test's own premise: if the export fitted the script limit, importing it back
    // would prove nothing about larger records.
    ASSERT_GT(fs::file_size(exported), static_cast<std::uintmax_t>(Options::kMaxScriptBytes));
    const Result back = runStarboat("save import " + exported.string() + " " + common(), true);
    EXPECT_EQ(back.status, 0) << back.out.substr(0, 500);
}

TEST_F(CommandLineTest, VersionPrintsTheProjectVersion) {
    const Result v = runStarboat("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string("starboat ") + SB_VERSION + "\n");
}

// Without a display and without --headless the game refuses to run invisibly, before it touches the
// data directory; a driver asked for by name (the tests' dummy one) still runs.
TEST_F(CommandLineTest, WithoutADisplayTheWindowIsRefusedWithTheReason) {
    // SDL_VIDEODRIVER is removed along with the display variables, since a driver named there
    // would let the game run without a display.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const Result r =
        runCommand(noDisplay + SB_STARBOAT_EXE + " --seconds 1 " + common() + " 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot open a window: no display (use --headless, or run under xvfb-run)"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3"));
    // Headless and the save commands need no display.
    EXPECT_EQ(runCommand(noDisplay + SB_STARBOAT_EXE + " --headless --seconds 1 " + common()).status, 0);
    EXPECT_EQ(runCommand(noDisplay + SB_STARBOAT_EXE + " save backups " + common()).status, 0);
}

TEST_F(CommandLineTest, TheIconIsWrittenAtTheSizeAskedAndAsSvg) {
    for (int size : {16, 48, 256, 1024}) {
        SCOPED_TRACE(size);
        const fs::path png = dir / ("icon-" + std::to_string(size) + ".png");
        ASSERT_EQ(runStarboat("--write-icon " + png.string() + " --icon-size " + std::to_string(size)).status, 0);
        std::ifstream in(png, std::ios::binary);
        // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4
        // bytes each, so the width begins at byte 16 and the height at byte 20. The zero fill
        // makes a file that is too short read as size 0 and fail.
        std::array<unsigned char, 24> head{};
        in.read(reinterpret_cast<char*>(head.data()), head.size());
        // The bytes come most significant first: 1024 is stored as 0, 0, 4, 0, and 4 << 8 gives
        // 1024 again.
        const int w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        const int h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }
    EXPECT_EQ(runStarboat("--write-icon " + (dir / "x.png").string() + " --icon-size 8").status, 2);
    const fs::path svg = dir / "icon.svg";
    ASSERT_EQ(runStarboat("--write-icon " + svg.string()).status, 0);
    std::ifstream in(svg);
    // Reading through stream buffer iterators keeps all whitespace. The extra parentheses stop the
    // line from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}
