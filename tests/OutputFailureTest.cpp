// Output that cannot be written: every write, flush and close is checked, the run fails with the reason,
// and what it left half written is gone. /dev/full stands in for a full disk behind standard output or a
// named device; a tiny tmpfs (mounted when the tests run as root and may mount) for a full file system.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptedRun.h"

namespace fs = std::filesystem;

namespace {
class OutputFailureTest : public ScriptedRun {
  protected:
    void SetUp() override {
        ScriptedRun::SetUp();
        where = " --data-dir " + (dir / "data").string() + " --device-id output-device";
        // A record larger than the full file system's room, so its export cannot fit.
        std::ofstream(dir / "big.json") << R"({"playerName":")" << std::string(48 * 1024, 'n') << R"("})";
        ASSERT_EQ(runStarboat("save import " + (dir / "big.json").string() + " --restamp" + where).status, 0);
    }
    void TearDown() override {
        if (mounted) umount2(full.c_str(), MNT_DETACH);
        ScriptedRun::TearDown();
    }

    // A file system of 16 KB with no room left but a file holding a line from earlier. False when it
    // cannot be mounted here.
    bool mountFull() {
        full = dir / "full";
        fs::create_directories(full);
        if (geteuid() != 0 || mount("tmpfs", full.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
        mounted = true;
        std::ofstream(full / "log.txt") << "earlier\n";
        std::ofstream(full / "filler") << std::string(16 * 1024, 'x');
        return true;
    }

    std::string where;
    fs::path full;
    bool mounted = false;
};

struct Case {
    const char* name;
    std::string args;  // after the program's name, with its redirection
};
}  // namespace

TEST_F(OutputFailureTest, WritesToAFullDeviceFailWithTheReason) {
    const Case cases[] = {
        {"save export", "save export" + where + " >/dev/full"},
        {"save backups", "save backups" + where + " >/dev/full"},
        {"state to stdout", "--headless --seconds 1" + where + " --state - >/dev/full"},
        {"state to a device", "--headless --seconds 1" + where + " --state /dev/full"},
        {"trace to a device", "--headless --seconds 40" + where + " --trace /dev/full"},
        {"trace to stdout", "--headless --seconds 40" + where + " --trace - >/dev/full"},
        {"icon", "--write-icon /dev/full"},
        {"help", "--help >/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = runCommand(std::string(SB_STARBOAT_EXE) + " 2>&1 " + c.args);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("the disk is full"), std::string::npos) << r.out;
    }
    // The record itself was never at risk: the runs saved it as always.
    EXPECT_EQ(runStarboat("save export" + where).status, 0);
}

TEST_F(OutputFailureTest, WritesToAFullFileSystemFailAndLeaveNoPartialFile) {
    if (!mountFull()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root and the right to mount)";
    const struct {
        const char* name;
        std::string args;
        fs::path file;
        bool stays;  // a file the shell made for the redirection stays, emptied of what the program wrote
    } cases[] = {
        {"save export > file", "save export" + where + " >" + (full / "export.json").string(),
         full / "export.json", true},
        {"state file", "--headless --seconds 1" + where + " --state " + (full / "state.json").string(),
         full / "state.json", false},
        {"state to stdout",
         "--headless --seconds 1" + where + " --state - >" + (full / "stdout.json").string(),
         full / "stdout.json", true},
        {"trace file", "--headless --seconds 600" + where + " --trace " + (full / "trace.jsonl").string(),
         full / "trace.jsonl", false},
        {"icon", "--write-icon " + (full / "icon.png").string(), full / "icon.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = runCommand(std::string(SB_STARBOAT_EXE) + " 2>&1 " + c.args);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("the disk is full"), std::string::npos) << r.out;
        if (c.stays) {
            ASSERT_TRUE(fs::exists(c.file));
            EXPECT_EQ(fs::file_size(c.file), 0u);
        } else {
            EXPECT_FALSE(fs::exists(c.file));
        }
        fs::remove(c.file);
    }
    // Appending to a file keeps what it held before the program wrote.
    const RunResult appended = runCommand(std::string(SB_STARBOAT_EXE) + " save export" + where + " >>" +
                                          (full / "log.txt").string() + " 2>/dev/null");
    EXPECT_EQ(appended.status, 1);
    std::ifstream in(full / "log.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier\n");
}
