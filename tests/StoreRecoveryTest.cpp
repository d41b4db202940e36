// The real program around a store in trouble: a script aiming at the data directory's own files, a store
// damaged on the disk, saves that fail run after run, a store deleted or frozen under a running game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "RunProgram.h"
#include "ScriptedRun.h"
#include "app/Runtime.h"
#include "core/SaveBackups.h"

namespace fs = std::filesystem;

namespace {
// Reads the bytes unchanged. A file that is missing or cannot be opened gives an empty string, so
// comparing with a text that is not empty also fails when the file is gone.
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test drives the program as a separate process on the test's own data directory, and judges
// it by exit status, output and the files left there. Most runs are waited for at once; launch()
// and finish() bracket a game in the background, so that a test can change its files while it
// plays.
class StoreRecoveryTest : public ScriptedRun {
  protected:
    // A game still running is killed and reaped before the base class removes the directory, or it
    // could go on writing there. The check on `game` matters: kill() with -1 would signal every
    // process this user may signal.
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        ScriptedRun::TearDown();
    }
    // The same directory and device id go to the runs that share a store. The damaged store test
    // also looks for this exact text in the restore command the program prints, so its wording and
    // order count.
    std::string common() const { return "--data-dir " + dir.string() + " --device-id recovery-device"; }

    // An hour of play: a stored record and backups of two hours and a day.
    nlohmann::json playAnHour() {
        // 3700 s run just past the full hour, and the fixed clock and seed make the run
        // repeatable. A failure is reported with EXPECT and a null record, because ASSERT cannot
        // be used in a function that returns a value; callers check for null.
        const RunResult r = runStarboat(
            "--headless --seconds 3700 --seed 3 --now \"2025-04-05 09:30:00\" "
            "--state - " +
            common());
        EXPECT_EQ(r.status, 0);
        return r.status == 0 ? nlohmann::json::parse(r.out)["saveDataPo"] : nlohmann::json();
    }
    // The record the next start loads (null when it does not start).
    nlohmann::json nextStart() {
        // With 0 seconds the record is printed without playing on, so its money can be compared
        // exactly with that of a backup.
        const RunResult r = runStarboat("--headless --seconds 0 --state - " + common());
        EXPECT_EQ(r.status, 0);
        return r.status == 0 ? nlohmann::json::parse(r.out)["saveDataPo"] : nlohmann::json();
    }
    // Finds the entries directly in the data directory whose names begin with `head`, directories
    // included. They are sorted because a directory is listed in no particular order.
    std::vector<fs::path> named(const std::string& head) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(head, 0) == 0) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Starts a headless game of `seconds` in the background; returns once it has stored a record.
    void launch(const std::string& seconds) {
        // `exec` makes the shell turn into the game, so the process id from fork() is the game's
        // own: the signal in TearDown() reaches it, and finish() gets its exit status.
        const std::string cmd = std::string("exec ") + SB_STARBOAT_EXE + " --headless --seconds " + seconds +
                                " " + common() + " >/dev/null 2>&1";
        game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            // Reached when the shell could not be started. _exit() leaves at once, so the child
            // does not run on as a second copy of the test program.
            _exit(127);
        }
        // Asks up to 500 times, 10 ms apart, whether a record can be exported yet. Running out is
        // a fatal failure, but that leaves only this method, so callers must check
        // HasFatalFailure().
        for (int i = 0; i < 500; ++i) {
            if (runStarboat("save export " + common()).status == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the game never saved";
    }
    // A game length (simulated seconds) that lasts about `wall` seconds with this build on this machine,
    // so a change made right after the first save comes well before the game's own end.
    std::string secondsLasting(double wall) {
        const fs::path scratch = dir / "calibrate";
        const auto t0 = std::chrono::steady_clock::now();
        // Times 2000 simulated seconds in a scratch directory and scales them up. For a `wall` of
        // 3, a run that took 0.5 s gives 2000 * 6 = 12000. A slow run of 10 s would give a factor
        // of 0.3, which is raised to 1, so the length never drops below 2000. The floor of 0.01 s
        // bounds the factor.
        EXPECT_EQ(runStarboat("--headless --seconds 2000 --data-dir " + scratch.string()).status, 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fs::remove_all(scratch);
        return std::to_string(static_cast<long>(2000 * std::max(1.0, wall / std::max(took, 0.01))));
    }
    // The launched game's exit status.
    int finish() {
        int raw = 0;
        waitpid(game, &raw, 0);
        // The process is reaped now and its id may be given to another one, so TearDown() must not
        // signal it.
        game = -1;
        // A death by signal gets a number of its own, as in a shell: SIGKILL, 9, gives 137 and
        // cannot be mistaken for the game's status 4.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    // Works on the store directly, behind the program's back. sqlite3_open() creates a missing
    // database, which the test with failing saves uses to prepare a store before the first run.
    static void sql(const fs::path& db, const std::string& text) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.string().c_str(), &h), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(h, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(h);
    }

    // Above 0 from launch() until finish(), otherwise -1.
    pid_t game = -1;
};
}  // namespace

TEST_F(StoreRecoveryTest, AScriptNeverWritesOverTheStoreItsJournalTheLockTheLogOrABackup) {
    const nlohmann::json record = playAnHour();
    ASSERT_FALSE(record.is_null());
    const fs::path backup = *fs::directory_iterator(dir / SaveBackups::kFolder);
    const std::string backupText = contents(backup);
    // A sibling of the data directory, because the links and the script must lie outside it.
    // TearDown() does not remove it, so it is cleared here of what an aborted run may have left.
    const fs::path elsewhere = dir.parent_path() / (dir.filename().string() + "_elsewhere");
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    // Three disguises, each needing a different check: a link to a file that exists, a link whose
    // target does not exist yet, and a hard link, whose path says nothing about the store and
    // which only the identity of the file gives away.
    fs::create_symlink(dir / Runtime::kStoreFile, elsewhere / "link-to-store");
    fs::create_symlink(dir / "prefs.sqlite3-journal", elsewhere / "dangling-to-journal");
    fs::create_hard_link(dir / Runtime::kStoreFile, elsewhere / "hard-link-to-store");
    // Relative names count from the data directory. The list also has a backup that does not exist
    // yet, since nothing may be added to that folder, and the store spelled through `..` and as an
    // absolute path.
    const std::vector<std::string> targets = {
        "prefs.sqlite3",
        "prefs.sqlite3-wal",
        "prefs.sqlite3-shm",
        "prefs.sqlite3-journal",
        "starboat.lock",
        "starboat.log",
        "backups/" + backup.filename().string(),
        "backups/new.json",
        "../" + dir.filename().string() + "/prefs.sqlite3",
        (dir / "prefs.sqlite3").string(),
        (elsewhere / "link-to-store").string(),
        (elsewhere / "dangling-to-journal").string(),
        (elsewhere / "hard-link-to-store").string(),
    };
    const fs::path script = elsewhere / "s.txt";
    for (const char* verb : {"state", "screenshot"})
        for (const std::string& target : targets) {
            // The temporary stream is closed at the end of the statement, so the script is
            // complete on the disk before the program reads it.
            std::ofstream(script) << "wait 5\n" << verb << " " << target << "\nwait 5\n";
            const RunResult r = runStarboat("--headless --script " + script.string() + " " + common(), true);
            EXPECT_EQ(r.status, 3) << verb << " " << target << ": " << r.out;
            EXPECT_NE(r.out.find("refusing to write"), std::string::npos)
                << verb << " " << target << ": " << r.out;
        }
    // The dangling link would have created this file if the program had written through it.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-journal"));
    EXPECT_EQ(contents(backup), backupText);
    // The next start loads the record.
    const nlohmann::json back = nextStart();
    EXPECT_EQ(back["playerName"], record["playerName"]);
    // Not an exact match: the refused runs each play 5 s before the refused command and may have
    // earned money.
    EXPECT_GE(back["money"], record["money"]);

    // Outputs elsewhere keep working, through `..`, absolute paths and links.
    fs::create_symlink(elsewhere / "real.json", elsewhere / "link.json");
    std::ofstream(script) << "state ../" << elsewhere.filename().string() << "/up.json\nstate "
                          << (elsewhere / "abs.json").string() << "\nstate "
                          << (elsewhere / "link.json").string() << "\nscreenshot "
                          << (elsewhere / "shot.png").string() << "\n";
    const RunResult ok = runStarboat("--headless --script " + script.string() + " " + common(), true);
    EXPECT_EQ(ok.status, 0) << ok.out;
    // real.json did not exist before, so finding it shows that the output went through link.json
    // to its target.
    for (const char* f : {"up.json", "abs.json", "real.json", "shot.png"})
        EXPECT_TRUE(fs::exists(elsewhere / f)) << f;
    fs::remove_all(elsewhere);
}

// The link is in place before the start. Doing without a log is no reason to stop: the run reports
// it and still ends with 0.
TEST_F(StoreRecoveryTest, TheLogIsNeverWrittenThroughALink) {
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep me\n";
    fs::create_symlink(victim, dir / Runtime::kLogFile);
    const RunResult r = runStarboat("--headless --seconds 5 " + common(), true);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("cannot open log file"), std::string::npos) << r.out;
    EXPECT_EQ(contents(victim), "keep me\n");
}

TEST_F(StoreRecoveryTest, ADamagedStoreIsListedRestoredFromTheNewestBackupAndKeptAside) {
    // The first four cases spoil the store file itself, which a restore must move aside. In the
    // last one the database stays sound and only the record's value is replaced, so the restore
    // leaves no damaged file behind.
    struct Case {
        const char* what;
        void (*hurt)(const fs::path& store);
        bool keptAside;  // the store file itself is damaged, not only the record in it
    } cases[] = {
        {"first 100 bytes zeroed",
         [](const fs::path& s) {
             // Opening for both reading and writing keeps the rest of the file; opening for
             // writing alone would empty it.
             std::fstream f(s, std::ios::in | std::ios::out | std::ios::binary);
             f.write(std::string(100, '\0').data(), 100);
         },
         true},
        {"truncated", [](const fs::path& s) { fs::resize_file(s, 4096); }, true},
        {"a directory in its place",
         [](const fs::path& s) {
             fs::remove(s);
             // The directory is not empty, so removing it like a plain file would fail.
             fs::create_directories(s / "inside");
         },
         true},
        {"a damaged record page",
         [](const fs::path& s) {
             // The fixed seed gives the same junk in each run. It covers bytes 4096 to 8191 and
             // leaves the start of the file intact, so the store still looks like a database when
             // it is opened.
             std::mt19937 rng(4096);
             std::string junk(4096, '\0');
             for (char& c : junk) c = static_cast<char>(rng());
             std::fstream f(s, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             f.write(junk.data(), 4096);
         },
         true},
        {"a record that cannot be deciphered",
         [](const fs::path& s) { sql(s, "UPDATE prefs SET value = 'ABCDEF' WHERE key = 'pelvorin'"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Backups and files put aside in the previous case would spoil the listing and the count
        // below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const nlohmann::json record = playAnHour();
        ASSERT_FALSE(record.is_null());
        const RunResult before = runStarboat("save backups " + common());
        ASSERT_EQ(before.status, 0);
        // "1  yyyy-MM-dd HH:mm:ss  gold N  ...": the newest backup's time and gold.
        const std::string newest = before.out.substr(3, 19);
        // The first "gold " belongs to the newest backup, listed first, and stoi() stops after the
        // digits: "gold 1234  " gives 1234.
        const int gold = std::stoi(before.out.substr(before.out.find("gold ") + 5));
        c.hurt(dir / Runtime::kStoreFile);

        // The game does not start a new game over it: it names the way back.
        const RunResult game = runStarboat("--headless --seconds 10 " + common(), true);
        EXPECT_EQ(game.status, 1) << game.out;
        EXPECT_NE(game.out.find("is damaged"), std::string::npos) << game.out;
        EXPECT_NE(game.out.find("\"starboat save restore 1 " + common() + "\""), std::string::npos)
            << game.out;
        EXPECT_NE(game.out.find("saved " + newest), std::string::npos) << game.out;

        // The backups must stay listable while the store is damaged, and the refused start must
        // not have renumbered them: number 1 is still the same moment.
        const RunResult list = runStarboat("save backups " + common(), true);
        EXPECT_EQ(list.status, 0) << list.out;
        EXPECT_NE(list.out.find("1  " + newest), std::string::npos) << list.out;
        const RunResult restore = runStarboat("save restore 1 " + common(), true);
        EXPECT_EQ(restore.status, 0) << restore.out;
        EXPECT_EQ(named(std::string(Runtime::kStoreFile) + Runtime::kDamagedMark).size(),
                  c.keptAside ? 1u : 0u);

        const nlohmann::json back = nextStart();
        EXPECT_EQ(back["playerName"], record["playerName"]);
        // Compared with the backup's gold and not with the record's money, because the game may
        // have played on after the newest backup.
        EXPECT_EQ(back["money"], gold);
    }
}

TEST_F(StoreRecoveryTest, ADamagedStoreWithoutABackupSaysHowToStartAgain) {
    std::ofstream(dir / Runtime::kStoreFile) << std::string(8192, 'x');
    const RunResult game = runStarboat("--headless --seconds 10 " + common(), true);
    EXPECT_EQ(game.status, 1) << game.out;
    EXPECT_NE(game.out.find("there is no readable backup: move " + (dir / Runtime::kStoreFile).string()),
              std::string::npos)
        << game.out;
    // The refused start leaves the file as it was, byte for byte, for the player to move.
    EXPECT_EQ(contents(dir / Runtime::kStoreFile), std::string(8192, 'x'));
}

TEST_F(StoreRecoveryTest, TwoFailingRunsLeaveTwoUnsavedRecordsAndTheNextStartNamesThem) {
    // The store is made in advance with a trigger that aborts each insert of the game's record.
    // Other keys can still be stored, so the program opens a working store and fails just where it
    // saves the game.
    sql(dir / Runtime::kStoreFile,
        "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'pelvorin' "
        "BEGIN SELECT RAISE(ABORT, 'saves refused'); END;");
    // The same moment twice: the second record still gets a name of its own.
    const std::string at = " --now \"2025-04-05 09:30:00\" ";
    const RunResult first = runStarboat("--headless --seconds 300 --seed 1" + at + common(), true);
    EXPECT_EQ(first.status, 4) << first.out;
    const auto afterFirst = named("pelvorin-unsaved");
    ASSERT_EQ(afterFirst.size(), 1u);
    const std::string firstText = contents(afterFirst[0]);

    const RunResult second = runStarboat("--headless --seconds 300 --seed 2" + at + common(), true);
    // No record ever reached the store, so the second run can start; it names the file of the
    // first and the command to import it, then fails in the same way.
    EXPECT_EQ(second.status, 4) << second.out;
    EXPECT_NE(second.out.find("an unsaved record of an earlier run"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("starboat save import " + afterFirst[0].string()), std::string::npos)
        << second.out;
    const auto afterSecond = named("pelvorin-unsaved");
    ASSERT_EQ(afterSecond.size(), 2u);
    EXPECT_EQ(contents(afterFirst[0]), firstText);
    // The two seeds give different player names, so this shows two separate records, whichever of
    // the files sorts first.
    EXPECT_NE(nlohmann::json::parse(contents(afterSecond[0]))["playerName"],
              nlohmann::json::parse(contents(afterSecond[1]))["playerName"]);
}

TEST_F(StoreRecoveryTest, ASaveIntoAStoreOrDirectoryDeletedUnderTheGameIsAFailedSave) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& dir);
    } cases[] = {
        {"the store's files",
         [](const fs::path& d) {
             // remove() does not mind a missing file, so it does not matter which of the side
             // files exist at that moment.
             for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
                 fs::remove(d / f);
         }},
        {"the whole data directory",
         [](const fs::path& d) {
             // The game may be writing a file there meanwhile.
             for (int i = 0; i < 100; ++i) {
                 // A file created during the removal can make it fail with a directory that is not
                 // empty. The error code keeps that from throwing, and the loop tries again until
                 // one pass succeeds.
                 std::error_code ec;
                 fs::remove_all(d, ec);
                 if (!ec) break;
             }
         }},
        {"the lock file", [](const fs::path& d) { fs::remove(d / "starboat.lock"); }},
    };
    // Measured once before the loop, because each round empties the directory the scratch run
    // uses.
    const std::string length = secondsLasting(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        launch(length);
        if (HasFatalFailure()) return;
        c.change(dir);
        // On POSIX systems a deleted file that is still open takes writes without an error, so the
        // game has to notice by itself that its store is gone. Losing just the lock file counts as
        // a failed save too.
        EXPECT_EQ(finish(), 4);
        // The record of the run is kept beside where the store was.
        EXPECT_EQ(named("pelvorin-unsaved").size(), 1u);
    }
}

TEST_F(StoreRecoveryTest, StoreFilesMadeImmutableUnderTheGameEndTheRunWithTheUnsavedRecord) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make files immutable";
    launch(secondsLasting(3));
    if (HasFatalFailure()) return;
    // The pattern also takes in the files SQLite keeps beside the store.
    const std::string files = (dir / "prefs.sqlite3").string() + "*";
    if (std::system(("chattr +i " + files + " 2>/dev/null").c_str()) != 0) {
        // chattr may have frozen some of the files before it failed, and those could not be
        // deleted afterwards. The game is still running when the test is skipped; TearDown() ends
        // it.
        std::system(("chattr -i " + files + " 2>/dev/null").c_str());
        GTEST_SKIP() << "this file system has no immutable files";
    }
    // The files stay frozen until the game has ended, so its last save meets them too. The flag is
    // then cleared before any check, since even the superuser cannot delete an immutable file and
    // TearDown() has to.
    const int status = finish();
    std::system(("chattr -i " + files).c_str());
    EXPECT_EQ(status, 4) << "a signal ends the run as 128 + its number";
    EXPECT_EQ(named("pelvorin-unsaved").size(), 1u);
}
