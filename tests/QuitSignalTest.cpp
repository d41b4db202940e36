// Real signals to a running game: SIGTERM, SIGINT and SIGHUP end a headless run, and SIGHUP a window,
// through the normal quit: the state is written, the record saved (exit 0), or, while the store refuses
// every write, the record written beside it (exit 4).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ScriptedRun.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
struct Exit {
    bool exited = false;
    int status = -1;  // the exit status, or the signal that ended it
};

// How the run goes on until the signal: a headless run of ten years as fast as it can (plain), a headless
// script that waits as long, or a window's script.
enum class Playing { Plain, Script, Window };

struct Case {
    int signal;
    Playing run;
};

class QuitSignalTest : public ScriptedRun {
  protected:
    // A run the test gave up on (it never got ready, an assertion ended the test first) is ended here, so
    // no game of ten years is left playing after the test.
    void TearDown() override {
        for (const pid_t pid : started_) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) != 0) continue;  // ended and collected, or not ours
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
        }
        ScriptedRun::TearDown();
    }

    // Starts the program with the signals at their defaults (whatever the test runner ignores), its
    // output into files of the data directory.
    pid_t start(const std::vector<std::string>& args, Playing run) {
        const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
        const pid_t pid = fork();
        if (pid == 0) {
            for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            if (run == Playing::Window) {
                setenv("SDL_VIDEODRIVER", "dummy", 1);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
            }
            freopen(out.c_str(), "w", stdout);
            freopen(err.c_str(), "w", stderr);
            std::vector<char*> argv{const_cast<char*>(SB_STARBOAT_EXE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(SB_STARBOAT_EXE, argv.data());
            _exit(127);
        }
        started_.push_back(pid);
        return pid;
    }

    // The arguments of a run that goes on until it is stopped. A script first changes the record, so
    // there is something to save, then writes ready.json and waits: a headless one by playing a minute
    // (the play-time count), a window (on the wall clock) through the debug panel's gold. Called before
    // any lock is taken on the store.
    std::vector<std::string> endless(const Case& c, std::vector<std::string> args) {
        const std::string where = "--data-dir " + dir.string() + " --device-id quit-device";
        args.insert(args.end(), {"--seed", "5", "--data-dir", dir.string(), "--device-id", "quit-device"});
        const std::string script = (dir / "endless.txt").string();
        switch (c.run) {
            case Playing::Plain:
                args.insert(args.end(), {"--headless", "--seconds", "315360000"});
                break;
            case Playing::Script:
                std::ofstream(script) << "wait 60\nstate ready.json\nwait 315360000\n";
                args.insert(args.end(), {"--headless", "--script", script});
                break;
            case Playing::Window:
                // A player past the story and the day's sign-in, whose panels would cover the debug panel.
                std::ofstream(dir / "past.json") << R"({"isFirst":1,"sign_lastTime":"2025-06-01 09:00:00"})";
                EXPECT_EQ(
                    runStarboat("save import " + (dir / "past.json").string() + " --restamp " + where).status,
                    0);
                std::ofstream(script) << "wait 1\nkey F3\nwait 1\ntap DebugPanel/button1k\n"
                                         "state ready.json\nwait 315360000\n";
                args.insert(args.end(), {"--debug", "--now", "2025-06-01 10:00:00", "--script", script});
                break;
        }
        return args;
    }

    // Waits until the game is well into its run: a script has reached its long wait; a plain run has
    // stored its record.
    bool running(const Case& c) {
        const auto ready = [&] {
            if (c.run != Playing::Plain) return fs::exists(dir / "ready.json");
            sqlite3* db = nullptr;
            bool stored = false;
            const std::string store = (dir / "prefs.sqlite3").string();
            if (fs::exists(store) &&
                sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
                stored =
                    sqlite3_exec(
                        db, "SELECT 1 FROM prefs WHERE key = 'pelvorin'",
                        [](void* found, int, char**, char**) { return *static_cast<bool*>(found) = true, 0; },
                        &stored, nullptr) == SQLITE_OK &&
                    stored;
            sqlite3_close(db);
            return stored;
        };
        for (int i = 0; i < 1500 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ready();
    }

    static Exit waitFor(pid_t pid) {
        int raw = 0;
        for (int i = 0; i < 1500; ++i) {
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                if (WIFEXITED(raw)) return {true, WEXITSTATUS(raw)};
                return {false, WIFSIGNALED(raw) ? WTERMSIG(raw) : -1};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
        return {false, SIGKILL};
    }

    std::vector<pid_t> started_;

    std::string text(const fs::path& p) const {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The record written beside the store when the last save failed, whatever its name says of the time.
    fs::path unsavedRecord() const {
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("pelvorin-unsaved", 0) == 0 && e.path().extension() == ".json") return e.path();
        }
        return {};
    }
};

std::string describe(const Case& c) {
    const char* how[] = {"headless ", "headless script ", "window "};
    return how[static_cast<int>(c.run)] + std::string(strsignal(c.signal));
}
}  // namespace

TEST_F(QuitSignalTest, ASignalEndsTheRunWithItsStateAndAFinalSave) {
    const Case cases[] = {{SIGTERM, Playing::Plain},
                          {SIGINT, Playing::Plain},
                          {SIGHUP, Playing::Plain},
                          {SIGHUP, Playing::Window}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path state = dir / "state.json";
        const pid_t pid = start(endless(c, {"--state", state.string()}), c.run);
        ASSERT_TRUE(running(c)) << text(dir / "err.txt");
        kill(pid, c.signal);
        const Exit e = waitFor(pid);
        ASSERT_TRUE(e.exited) << "ended by signal " << e.status << "\n" << text(dir / "err.txt");
        EXPECT_EQ(e.status, 0) << text(dir / "err.txt");
        // The end of the run happened: the state of the moment it stopped, and the record it holds stored.
        ASSERT_TRUE(fs::exists(state));
        auto held = nlohmann::json::parse(text(state))["saveDataPo"];
        const RunResult exported =
            runStarboat("save export --data-dir " + dir.string() + " --device-id quit-device");
        ASSERT_EQ(exported.status, 0);
        auto stored = nlohmann::json::parse(exported.out);
        for (auto* r : {&held, &stored}) {
            r->erase("save_lastTime");
            for (auto& h : (*r)["heroPoList"]) h.erase("curBa"), h.erase("curBb");
        }
        EXPECT_EQ(stored, held);
        EXPECT_NE(text(dir / "starboat.log").find("through the normal quit"), std::string::npos);
    }
    // A signal while the game is still being built: it starts, ends at once, and its state is written.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path state = dir / "state.json";
    const pid_t pid = start(endless({SIGTERM, Playing::Plain}, {"--state", state.string()}), Playing::Plain);
    for (int i = 0; i < 1500 && !fs::exists(dir / "starboat.log"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, SIGTERM);
    const Exit e = waitFor(pid);
    ASSERT_TRUE(e.exited) << "ended by signal " << e.status << "\n" << text(dir / "err.txt");
    EXPECT_EQ(e.status, 0) << text(dir / "err.txt");
    EXPECT_TRUE(fs::exists(state));
}

TEST_F(QuitSignalTest, ASignalWhileTheStoreFailsLeavesTheRecordBesideItAndExitsFour) {
    const Case cases[] = {{SIGTERM, Playing::Script},
                          {SIGINT, Playing::Script},
                          {SIGHUP, Playing::Script},
                          {SIGHUP, Playing::Window}};
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::vector<std::string> args = endless(c, {});
        const std::string store = (dir / "prefs.sqlite3").string();
        ASSERT_TRUE(SqliteKeyValueStore::open(store));
        // Another program holds the store's write lock for the whole run: every save fails.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        const pid_t pid = start(args, c.run);
        ASSERT_TRUE(running(c)) << text(dir / "err.txt");
        kill(pid, c.signal);
        const Exit e = waitFor(pid);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(e.exited) << "ended by signal " << e.status << "\n" << text(dir / "err.txt");
        EXPECT_EQ(e.status, 4) << text(dir / "err.txt");
        EXPECT_NE(text(dir / "err.txt").find("the last save failed"), std::string::npos)
            << text(dir / "err.txt");
        const fs::path kept = unsavedRecord();
        ASSERT_FALSE(kept.empty()) << "no unsaved record in " << dir;
        const auto record = nlohmann::json::parse(text(kept));
        EXPECT_EQ(record["deviceUniqueIdentifier"], "quit-device");
        // The change the store refused is in it: the window's +1000 gold, the headless run's new game.
        if (c.run == Playing::Window) {
            EXPECT_EQ(record["money"], 2000);
        } else {
            EXPECT_EQ(record["heroPoList"].size(), 1u);
        }
    }
}
