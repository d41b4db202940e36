// The real program under faults and bad input: two games on one data directory, a store that rejects or
// blocks writes, numbers out of range, endless or oversized inputs, a full disk for screenshots, a record
// with absurdly long lists, backups and their restore, and kill -9 at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "ScriptedRun.h"
#include "app/Options.h"
#include "app/Runtime.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/DirectoryLock.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
class SaveSafetyTest : public ScriptedRun {
  protected:
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        ScriptedRun::TearDown();
    }
    std::string common() const { return "--data-dir " + dir.string() + " --device-id safety-device"; }

    // Starts a long headless game in the background and waits until it holds the directory.
    void startGame(const std::string& extra = "") {
        const std::string cmd = std::string("exec ") + SB_STARBOAT_EXE + " --headless --seconds 300000000 " +
                                common() + " " + extra + " >/dev/null 2>&1";
        game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(dir / DirectoryLock::kFileName);
            pid_t holder = 0;
            if (in >> holder && holder == game) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the game never took the lock";
    }
    void killGame() {
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        game = -1;
    }
    nlohmann::json exported() {
        const RunResult r = runStarboat("save export " + common());
        EXPECT_EQ(r.status, 0);
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }
    // Runs SQL on the store as another program would.
    static void sql(const fs::path& db, const std::string& text) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.string().c_str(), &h), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(h, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(h);
    }
    // The unsaved records in the data directory, by name.
    std::vector<fs::path> unsavedRecords() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("pelvorin-unsaved", 0) == 0) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<nlohmann::json> trace(const fs::path& file, const std::string& event) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == event) out.push_back(j);
        }
        return out;
    }

    pid_t game = -1;
};
}  // namespace

TEST(DirectoryLockTest, OneHolderAtATimeAndNothingStaleAfterAKill) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_lock_unit";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string why;
    DirectoryLock a, b;
    ASSERT_EQ(a.acquire(dir.string(), why), DirectoryLock::Result::Held) << why;
    EXPECT_EQ(b.acquire(dir.string(), why), DirectoryLock::Result::Busy);
    a.release();
    EXPECT_EQ(b.acquire(dir.string(), why), DirectoryLock::Result::Held);
    b.release();

    // A holder killed outright leaves the lock file but not the lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DirectoryLock held;
        std::string w;
        const char ok = held.acquire(dir.string(), w) == DirectoryLock::Result::Held ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(a.acquire(dir.string(), why), DirectoryLock::Result::Busy);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(dir / DirectoryLock::kFileName));
    EXPECT_EQ(a.acquire(dir.string(), why), DirectoryLock::Result::Held);
    fs::remove_all(dir);
}

TEST_F(SaveSafetyTest, ASecondGameOnABusyDirectoryStopsAndTheFirstKeepsItsRecord) {
    startGame();
    // Let the first game store something of its own.
    nlohmann::json first;
    for (int i = 0; i < 300 && first.is_null(); ++i) {
        const RunResult r = runStarboat("save export " + common());
        if (r.status == 0) first = nlohmann::json::parse(r.out);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(first.is_null()) << "the running game never saved";

    const RunResult second = runStarboat("--headless --seconds 100 " + common(), true);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.out.find(Runtime::kBusyMessage), std::string::npos) << second.out;

    const fs::path rec = dir / "other.json";
    std::ofstream(rec) << R"({"playerName":"Intruder","money":1})";
    const RunResult import = runStarboat("save import " + rec.string() + " --restamp " + common(), true);
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.out.find(Runtime::kBusyMessage), std::string::npos) << import.out;
    EXPECT_EQ(runStarboat("save restore 1 " + common()).status, 1);

    // Export reads beside the game; the record is still the first game's own.
    EXPECT_EQ(exported()["playerName"], first["playerName"]);
    killGame();
    // The lock died with the game: a new start works and loads that record.
    const RunResult again = runStarboat("--headless --seconds 0 --state - " + common());
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(nlohmann::json::parse(again.out)["saveDataPo"]["playerName"], first["playerName"]);
}

TEST_F(SaveSafetyTest, AStoreThatRejectsSavesEndsTheRunWithStatusFourAndTheRecordAsJson) {
    const fs::path db = dir / Runtime::kStoreFile;
    // A schema that refuses the save record: every save of the run fails.
    sql(db,
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = 'pelvorin' "
        "BEGIN SELECT RAISE(ABORT, 'saves refused'); END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = 'pelvorin' "
        "BEGIN SELECT RAISE(ABORT, 'saves refused'); END;");
    const fs::path tr = dir / "trace.jsonl";
    const RunResult r = runStarboat("--headless --seconds 100 --seed 5 --trace " + tr.string() + " " +
                                        common() + " --state " + (dir / "state.json").string(),
                                    true);
    EXPECT_EQ(r.status, 4) << r.out;
    EXPECT_NE(r.out.find("the last save failed (the store rejected the write)"), std::string::npos) << r.out;
    const auto saves = trace(tr, "saveData");
    ASSERT_FALSE(saves.empty());
    for (const auto& s : saves) {
        EXPECT_EQ(s["ok"], false);
        EXPECT_EQ(s["reason"], "the store rejected the write");
    }
    // The last resort holds the whole record of the run.
    const std::vector<fs::path> unsaved = unsavedRecords();
    ASSERT_EQ(unsaved.size(), 1u);
    std::ifstream in(unsaved[0]);
    const auto kept = nlohmann::json::parse(in);
    std::ifstream st(dir / "state.json");
    const auto state = nlohmann::json::parse(st);
    EXPECT_EQ(kept["money"], state["saveDataPo"]["money"]);
    EXPECT_EQ(state["saving"]["unsaved"], true);
    EXPECT_EQ(state["saving"]["reason"], "the store rejected the write");

    // The fault goes away: the next run saves, exits 0, and the JSON puts the progress back.
    sql(db, "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;");
    ASSERT_EQ(runStarboat("save import " + unsaved[0].string() + " " + common()).status, 0);
    EXPECT_EQ(exported()["money"], kept["money"]);
    const RunResult ok = runStarboat("--headless --seconds 40 --trace " + tr.string() + " " + common());
    EXPECT_EQ(ok.status, 0);
    for (const auto& s : trace(tr, "saveData")) EXPECT_EQ(s["ok"], true);
}

TEST_F(SaveSafetyTest, AStoreLockedByAnotherProgramNeverStallsTheRun) {
    const fs::path db = dir / Runtime::kStoreFile;
    ASSERT_EQ(runStarboat("--headless --seconds 35 " + common()).status, 0);  // a stored record
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const fs::path tr = dir / "trace.jsonl";
    const auto t0 = std::chrono::steady_clock::now();
    const RunResult r = runStarboat("--headless --seconds 200 --trace " + tr.string() + " " + common(), true);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.status, 4) << r.out;
    const auto saves = trace(tr, "saveData");
    ASSERT_GE(saves.size(), 5u);
    EXPECT_EQ(saves.back()["reason"], "the store is locked by another program");
    // Each failed write gives up at once; waiting two seconds a time would take well over a minute here.
    EXPECT_LT(took, 30.0) << saves.size() << " saves";
}

TEST_F(SaveSafetyTest, NumbersOutOfRangeAreRefusedAndAZeroLengthRunWritesItsState) {
    for (const char* bad : {"nan", "inf", "-1", "1e30", "2e17", "315360001", "abc", "1s", "0x10", "\"\""}) {
        const RunResult r = runStarboat(std::string("--headless --seconds ") + bad + " " + common(), true);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("--seconds"), std::string::npos) << bad << ": " << r.out;
    }
    for (const char* tiny : {"0", "0.001"}) {
        const RunResult r =
            runStarboat(std::string("--headless --seconds ") + tiny + " --state - " + common());
        ASSERT_EQ(r.status, 0) << tiny;
        EXPECT_EQ(nlohmann::json::parse(r.out)["saveDataPo"]["money"], 1000) << tiny;
    }
    const fs::path script = dir / "s.txt";
    for (const char* wait : {"1e300", "nan", "inf", "-1", "315360001"}) {
        std::ofstream(script) << "wait " << wait << "\n";
        const RunResult r = runStarboat("--headless --script " + script.string() + " " + common(), true);
        EXPECT_EQ(r.status, 3) << wait;
        EXPECT_NE(r.out.find("s.txt:1: wait"), std::string::npos) << wait << ": " << r.out;
    }
}

TEST_F(SaveSafetyTest, EndlessOversizedAndNonFileInputsAreRefusedAtOnce) {
    auto run = [&](const std::string& args) {
        // Through timeout(1): an input that is read for ever fails the test instead of hanging it.
        return runCommand("timeout 20 " + std::string(SB_STARBOAT_EXE) + " " + args + " 2>&1");
    };
    const fs::path big = dir / "big.txt";
    { std::ofstream(big) << "wait 1\n"; }
    fs::resize_file(big, 64ll * 1024 * 1024 + 1);  // sparse: costs no disk
    // Past the largest record the store can hold.
    const fs::path huge = dir / "huge.json";
    { std::ofstream(huge) << "{"; }
    fs::resize_file(huge, Options::kMaxRecordBytes + 1);
    const std::string hugeSays = "is larger than " + std::to_string(Options::kMaxRecordBytes) + " bytes";
    // An input that cannot be read is refused with status 1, a script as an import.
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--headless --script /dev/zero", 1, "/dev/zero is not a regular file"},
        {"--headless --script " + dir.string(), 1, "is a directory"},
        {"--headless --script " + big.string(), 1, "is larger than 64 MB"},
        {"save import /dev/zero", 1, "/dev/zero is not a regular file"},
        {"save import " + dir.string(), 1, "is a directory"},
        {"save import " + huge.string(), 1, hugeSays},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.args + " " + common());
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
    const RunResult stdinZero = run("save import - " + common() + " < /dev/zero");
    EXPECT_EQ(stdinZero.status, 1) << stdinZero.out;
    EXPECT_NE(stdinZero.out.find(hugeSays), std::string::npos) << stdinZero.out;
}

TEST_F(SaveSafetyTest, AScreenshotOntoAFullDiskFailsTheScriptAndLeavesNoFile) {
    const fs::path script = dir / "s.txt";
    std::ofstream(script) << "screenshot /dev/full\n";
    const RunResult full = runStarboat("--headless --script " + script.string() + " " + common(), true);
    EXPECT_EQ(full.status, 3) << full.out;
    EXPECT_NE(full.out.find("the disk is full"), std::string::npos) << full.out;

    // A file size limit stands in for a full disk (SIGXFSZ ignored, so a write past it fails as on a full
    // disk): the picture cannot be written whole. The limit leaves room for the store's files.
    const fs::path shot = dir / "shot.png";
    std::ofstream(script) << "screenshot " << shot.string() << "\n";
    ASSERT_EQ(runStarboat("--headless --script " + script.string() + " " + common()).status, 0);
    constexpr int kLimitKb = 34;
    if (fs::file_size(shot) <= kLimitKb * 1024u) GTEST_SKIP() << "the picture fits under the limit";
    fs::remove(shot);
    // bash counts the limit in KiB (POSIX sh in 512-byte blocks).
    const std::string cmd = "bash -c \"trap '' XFSZ; ulimit -f " + std::to_string(kLimitKb) + "; exec " +
                            std::string(SB_STARBOAT_EXE) + " --headless --script " + script.string() +
                            " --device-id safety-device --data-dir " + (dir / "fresh").string() + "\" 2>&1";
    const RunResult r = runCommand(cmd);
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(SaveSafetyTest, ARecordWithAMillionCrewEntriesStillPlaysAndKeepsThemAll) {
    const fs::path rec = dir / "huge.json";
    {
        std::ofstream out(rec);
        out << R"({"deviceUniqueIdentifier":"safety-device","heroPoList":[)";
        for (int i = 0; i < 1000000; ++i) out << (i ? "," : "") << R"({"materialDefIdx":2,"exp":100})";
        out << "]}";
    }
    ASSERT_EQ(runStarboat("save import " + rec.string() + " " + common()).status, 0);
    const RunResult r = runStarboat("--headless --seconds 40 " + common(), true);
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("the record holds 1000000 crew entries; the first 200 are used"), std::string::npos);
    // Saved again with every entry as it was.
    auto store = SqliteKeyValueStore::open((dir / Runtime::kStoreFile).string());
    ASSERT_TRUE(store);
    std::string json;
    ASSERT_TRUE(SaveCipher::decipher(store->getString("pelvorin"), "safety-device", json));
    SaveDataPo back;
    ASSERT_TRUE(SaveJson::read(json, back));
    ASSERT_EQ(back.heroPoList.size(), 1000000u);
    EXPECT_EQ(back.heroPoList.back()->exp, 100);
    EXPECT_GT(back.save_lastTime, 0);
}

TEST_F(SaveSafetyTest, BackupsAfterAnHourOfPlayAndARestoreBringsOneBack) {
    const std::string at = " --now \"2025-04-05 09:30:00\" ";
    ASSERT_EQ(runStarboat("--headless --seconds 3700 --seed 2" + at + common()).status, 0);
    const RunResult list = runStarboat("save backups " + common());
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("1  2025-04-05 10:"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("2  2025-04-05 09:"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("crew 1"), std::string::npos) << list.out;
    const auto now = exported();

    const RunResult restore = runStarboat("save restore 2 " + common(), true);
    ASSERT_EQ(restore.status, 0) << restore.out;
    const auto back = exported();
    EXPECT_LT(back["save_lastTime"], now["save_lastTime"]);
    EXPECT_EQ(back["playerName"], now["playerName"]);
    // The record it replaced is kept, as an import keeps it.
    auto store = SqliteKeyValueStore::open((dir / Runtime::kStoreFile).string());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->hasKey("pelvorin.before-import"));
    EXPECT_EQ(runStarboat("save restore 99 " + common()).status, 1);
}

namespace {
constexpr const char* kNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// True when the user "nobody" can run `exe`, read the world data under `assets` and look into `data`.
bool nobodyReaches(const fs::path& exe, const fs::path& assets, const fs::path& data) {
    const std::string probe = std::string(kNobody) + "sh -c 'test -x \"" + exe.string() + "\" && test -r \"" +
                              (assets / "world" / "ship.json").string() + "\" && test -x \"" + data.string() +
                              "\" && test -r \"" + data.string() + "\"' 2>/dev/null";
    return std::system(probe.c_str()) == 0;
}

// A place of the test's own that every user can reach: a checkout inside a private directory (mode
// 0700, as the superuser's home or a directory made by mktemp -d) keeps another user away from the
// program, its world data and a data directory under it. It holds the program, the world data and a
// data directory, under a temporary directory whose parents are open to all; removed with the object.
struct OpenPlace {
    fs::path root, exe, assets, data;
    std::string why;  // empty once made

    OpenPlace() {
        std::error_code ec;
        std::vector<fs::path> bases;
        if (fs::path t = fs::temp_directory_path(ec); !ec) bases.push_back(t);
        for (const char* b : {"/tmp", "/var/tmp", "/dev/shm"}) bases.emplace_back(b);
        for (const fs::path& base : bases) {
            std::string pattern = (base / "starboat-open-XXXXXX").string();
            if (!mkdtemp(pattern.data())) continue;
            root = pattern;
            if (make() && nobodyReaches(exe, assets, data)) return;
            fs::remove_all(root, ec);
            root.clear();
        }
        why = "no directory that the user nobody can reach (tried the temporary directories)";
    }
    ~OpenPlace() {
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    OpenPlace(const OpenPlace&) = delete;
    OpenPlace& operator=(const OpenPlace&) = delete;

  private:
    bool make() {
        std::error_code ec;
        exe = root / "bin" / "starboat";
        assets = root / "share" / "starboat" / "assets";
        data = root / "data";
        fs::create_directories(exe.parent_path(), ec);
        fs::create_directories(assets, ec);
        fs::create_directories(data, ec);
        if (ec) return false;
        // A link to the program where the file system allows one, else a copy.
        fs::create_hard_link(SB_STARBOAT_EXE, exe, ec);
        if (ec) fs::copy_file(SB_STARBOAT_EXE, exe, ec);
        if (ec) return false;
        fs::copy(fs::path(SB_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive, ec);
        if (ec) return false;
        const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
        for (const fs::path& d : {root, root / "bin", root / "share", root / "share" / "starboat", data})
            fs::permissions(d, open, ec);
        return !ec;
    }
};
}  // namespace

TEST_F(SaveSafetyTest, ExportAndBackupsWorkInAReadOnlyDataDirectory) {
    // Read-only for the one who runs the command: permissions do not bind the superuser, so as root the
    // commands run as "nobody", for whom the directory is read-only as it stands. Nobody must reach the
    // program and the data directory, which a checkout in a private directory does not allow: as root
    // the test works in a place of its own open to all.
    std::unique_ptr<OpenPlace> place;
    std::string exe = SB_STARBOAT_EXE, as, assets;
    fs::path data = dir;
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "no setpriv to drop privileges";
        place = std::make_unique<OpenPlace>();
        if (!place->why.empty()) GTEST_SKIP() << place->why;
        exe = place->exe.string();
        data = place->data;
        assets = " --assets " + place->assets.string();
        as = kNobody;
    }
    const std::string args = "--data-dir " + data.string() + " --device-id safety-device" + assets;
    auto run = [&](const std::string& who, const std::string& what) {
        return runCommand(who + exe + " " + what + " " + args + " 2>/dev/null");
    };
    ASSERT_EQ(run("", "--headless --seconds 35").status, 0);
    const RunResult first = run("", "save export");
    ASSERT_EQ(first.status, 0);
    const auto before = nlohmann::json::parse(first.out);
    if (place) {
        ASSERT_TRUE(nobodyReaches(place->exe, place->assets, data)) << "nobody lost the way to " << data;
        fs::permissions(data, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
        fs::permissions(data / Runtime::kStoreFile, fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::group_read | fs::perms::others_read);
    } else {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const RunResult e = run(as, "save export");
    const RunResult b = run(as, "save backups");
    const RunResult game = run(as, "--headless --seconds 1");
    fs::permissions(data, fs::perms::owner_all);
    ASSERT_EQ(e.status, 0);
    EXPECT_EQ(nlohmann::json::parse(e.out)["playerName"], before["playerName"]);
    EXPECT_EQ(b.status, 0);
    EXPECT_NE(b.out.find("1  "), std::string::npos) << b.out;
    EXPECT_EQ(game.status, 1);  // a game needs to write
}

TEST_F(SaveSafetyTest, KilledAtRandomMomentsEveryStartLoadsTheLastCompletedSave) {
    // A game that ended normally leaves the record every later start must find again.
    const RunResult first = runStarboat("--headless --seconds 40 --state - " + common());
    ASSERT_EQ(first.status, 0);
    const std::string name = nlohmann::json::parse(first.out)["saveDataPo"]["playerName"];
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<int> delay(20, 600);
    for (int round = 0; round < 30; ++round) {
        startGame();
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
        killGame();
        // The next start loads what the store holds: the last save that completed before the kill.
        const RunResult next = runStarboat("--headless --seconds 0 --state - " + common());
        ASSERT_EQ(next.status, 0) << "round " << round;
        const auto rec = nlohmann::json::parse(next.out)["saveDataPo"];
        // The same game throughout: no start ever found an unreadable record and fell back to a new game.
        ASSERT_EQ(rec["playerName"], name) << "round " << round;
        ASSERT_EQ(runStarboat("save export " + common()).status, 0) << "round " << round;
    }
    const RunResult start = runStarboat("--headless --seconds 0 --state - " + common());
    ASSERT_EQ(start.status, 0);
    EXPECT_EQ(nlohmann::json::parse(start.out)["saveDataPo"]["playerName"], name);
}

TEST_F(SaveSafetyTest, NoRoomAtStartIsSaidInWords) {
    // No room for even the store's first page (bash counts the limit in KiB).
    const std::string cmd = "bash -c \"trap '' XFSZ; ulimit -f 1; exec " + std::string(SB_STARBOAT_EXE) +
                            " --headless --seconds 1 " + common() + "\" 2>&1";
    const RunResult r = runCommand(cmd);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot open the store"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the disk could not be written (it may be full)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("(code "), std::string::npos) << r.out;
}
