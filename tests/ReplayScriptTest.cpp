// Replays: a scripted run recorded and played back verifies; one command edited fails at its frame; a
// replay of another version is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "RunProgram.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
// Prepares a data folder with an imported record and offers helpers that record a run and read or
// rewrite the replay file.
class ReplayScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running at the same
        // time do not touch each other's files.
        dir = fs::path(::testing::TempDir()) /
              ("replay_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A ship past its welcome, with gold to research and build.
        std::ifstream in(std::string(SB_TEST_DATA_DIR) + "/construction.json");
        json record = json::parse(in);
        record["isFirst"] = 1;
        record["sign_lastTime"] = "2025-03-04 05:06:07";
        // The stream is a temporary, closed at the end of this statement. The record is therefore
        // complete on disk before the import reads it.
        std::ofstream(dir / "record.json") << record.dump();
        ASSERT_EQ(runStarboat("save import " + (dir / "record.json").string() + " --restamp --data-dir " +
                              (dir / "data").string() + " --device-id replay-device")
                      .status,
                  0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Ten minutes of play after a research, a second research and a build.
    RunResult record() {
        // Opening the panel comes first because the other buttons are inside it; the waits give it
        // time to appear.
        std::ofstream(dir / "script.txt") << "wait 1.5\ntap buildButton\nwait 1\n"
                                             "tap BuildPanel/BuildItem2/researchButton\n"
                                             "tap BuildPanel/BuildItem2/researchButton\n"
                                             "tap BuildPanel/BuildItem0/buildButton\nwait 0.6\n"
                                             "tap PreviewBuildButtons/ok\nwait 5\n";
        // The seed and the clock are fixed, and the data folder and device id are those used for
        // the import in SetUp, so the run starts from the prepared record.
        return runStarboat("--headless --seed 4 --now \"2025-03-04 05:06:07\" --data-dir " + (dir / "data").string() +
                               " --device-id replay-device --script " + (dir / "script.txt").string() +
                               " --seconds 600 --record " + replay().string(),
                           true);
    }
    fs::path replay() const { return dir / "run.replay"; }
    std::vector<json> lines() const {
        // The replay holds one JSON value on each line. A broken line makes parse throw, which
        // fails the test.
        std::ifstream in(replay());
        std::vector<json> out;
        std::string line;
        while (std::getline(in, line)) out.push_back(json::parse(line));
        return out;
    }
    // Replaces the whole file. The ordered json type keeps the keys in the order they were read,
    // so an edited replay keeps its layout.
    void write(const std::vector<json>& ls) const {
        std::ofstream out(replay(), std::ios::trunc);
        for (const json& l : ls) out << l.dump() << "\n";
    }
    fs::path dir;
};
}  // namespace

TEST_F(ReplayScriptTest, ARecordedScriptedRunReplaysAndVerifies) {
    const RunResult r = record();
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<json> ls = lines();
    ASSERT_GT(ls.size(), 10u);
    const json& head = ls.front();
    EXPECT_EQ(head["version"], SB_VERSION);
    EXPECT_EQ(head["seed"], 4);
    EXPECT_EQ(head["now"], "2025-03-04 05:06:07.000");
    EXPECT_EQ(head["record"]["playerName"], "Builder");
    std::vector<std::string> commands;
    // Lines without a command are passed over. Six taps...
    for (const json& l : ls)
        if (l.contains("command")) commands.push_back(l["command"]);
    // Only what changes the game is recorded: the tap that opens the panel leaves no command, the
    // two research taps, the build button and the preview's ok leave one each.
    EXPECT_EQ(commands, (std::vector<std::string>{"research", "research", "startBuild", "build"}));
    EXPECT_TRUE(ls.back().value("end", false));
    // 600 seconds reach frame 30000 at 50 frames a second.
    EXPECT_GE(ls.back()["frame"].get<long long>(), 30000);

    const RunResult played = runStarboat("replay " + replay().string() + " --verify", true);
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("4 commands"), std::string::npos) << played.out;
}

TEST_F(ReplayScriptTest, ACommandEditedFailsAtItsFrameAndAnotherVersionIsRefused) {
    ASSERT_EQ(record().status, 0);
    std::vector<json> ls = lines();
    // Stays -1 if the recording has no build command, which the check after the loop catches
    // before anything is replayed.
    long long buildFrame = -1;
    for (json& l : ls)
        if (l.value("command", "") == "build") {
            // Moves the build three units along x. The command is still well formed, so the
            // difference shows only in what it does to the game.
            l["args"]["x"] = l["args"]["x"].get<double>() + 3.0;
            buildFrame = l["frame"];
        }
    ASSERT_GT(buildFrame, 0);
    write(ls);
    const RunResult edited = runStarboat("replay " + replay().string() + " --verify", true);
    // Status 1 means that the run differed from the recording; status 2, further down, means that
    // the replay was refused.
    EXPECT_EQ(edited.status, 1);
    EXPECT_NE(edited.out.find("differs from the recording at frame " + std::to_string(buildFrame) +
                              " (after the command build"),
              std::string::npos)
        << edited.out;
    // Without --verify it plays to the end all the same.
    EXPECT_EQ(runStarboat("replay " + replay().string()).status, 0);

    // The edited build is still in the list. Status 2 instead of 1 shows that the version is
    // checked before the play is compared.
    ls.front()["version"] = "0.9.0";
    write(ls);
    const RunResult old = runStarboat("replay " + replay().string() + " --verify", true);
    EXPECT_EQ(old.status, 2);
    EXPECT_NE(old.out.find("recorded by Starboat 0.9.0 and this is Starboat " SB_VERSION
                           ": a replay plays only in the version that recorded it"),
              std::string::npos)
        << old.out;

    // Valid JSON that is not a replay is refused as well, and without --verify too.
    std::ofstream(replay(), std::ios::trunc) << "{\"not\":\"a replay\"}\n";
    EXPECT_EQ(runStarboat("replay " + replay().string()).status, 2);
}
