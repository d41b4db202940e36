// The record is written once per frame: every change of a frame marks it, the frame's end writes it, and
// a process killed right after such a frame finds the change in its store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "ShipFixture.h"
#include "platform/Host.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {
class SavePerFrameTest : public ShipFixture {
  protected:
    // The record as the store holds it now.
    SaveDataPo stored() {
        SaveDataPo out;
        std::string json, why;
        EXPECT_TRUE(DataManager::readStored(Host::device().deviceId, out, json, why)) << why;
        return out;
    }
};
}  // namespace

TEST_F(SavePerFrameTest, ABusyShipWritesAtMostOncePerFrameAndStoresWhatTheFrameLeft) {
    start(Scenario::crewAndMachines(40, 40), 3, true);
    DataManager& dm = *DataManager::instance;
    int framesWithChanges = 0, writes = 0;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        const int32_t before = record().money;
        const int saves = dm.saveCount();
        run(0.02);
        const int wrote = dm.saveCount() - saves;
        ASSERT_LE(wrote, 1) << "frame " << frame;
        EXPECT_FALSE(dm.isDirty());
        writes += wrote;
        if (record().money != before) {
            ++framesWithChanges;
            ASSERT_EQ(wrote, 1) << "a frame that changed the wallet is written at its end";
            EXPECT_EQ(stored().money, record().money);
        }
    }
    EXPECT_GT(framesWithChanges, 5);
    // One traced write per write.
    EXPECT_EQ(static_cast<int>(events("saveData").size()), writes);
    // Many gains (each a wallet step and an achievement step) share their frame's one write.
    EXPECT_GT(events("AddMoney").size() + events("AddDiamond").size() + events("addAchiByType").size(),
              static_cast<std::size_t>(writes));
}

TEST_F(SavePerFrameTest, ExplicitSaveWritesAtOnceAndLeavesNothingForTheFrameEnd) {
    start();
    DataManager& dm = *DataManager::instance;
    dm.AddMoney(10);
    EXPECT_TRUE(dm.isDirty());
    const int saves = dm.saveCount();
    dm.saveData();
    EXPECT_FALSE(dm.isDirty());
    run(0.02);
    EXPECT_EQ(dm.saveCount(), saves + 1);
    EXPECT_EQ(stored().money, record().money);
}

TEST_F(SavePerFrameTest, QuittingWritesAChangeTheLastFrameDidNotReachTheEndOf) {
    MemoryKeyValueStore store;
    Scenario::Setup s;
    s.store = &store;
    Log::setQuiet(true);
    {
        Scenario game(s);
        std::string error;
        ASSERT_TRUE(game.build(error)) << error;
        game.run(0.02);
        DataManager::instance->AddMoney(77);  // between frames: no frame end will write it
        EXPECT_TRUE(DataManager::instance->isDirty());
    }
    const std::string hex = store.getString(DataManager::kSaveKey);
    std::string json;
    ASSERT_TRUE(SaveCipher::decipher(hex, s.deviceId, json, nullptr));
    SaveDataPo r;
    ASSERT_TRUE(SaveJson::read(json, r, nullptr));
    EXPECT_EQ(r.money, 1077);
}

// A child process plays on a real SQLite store and kills itself with SIGKILL right after the first
// frame that changed its wallet: no destructor, no quit, no flush of anything but what the frame wrote.
TEST(SaveKillTest, AKillRightAfterAFrameThatChangedTheWalletLosesNothing) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sb_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string db = (dir / "prefs.sqlite3").string();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log::setQuiet(true);
        auto store = SqliteKeyValueStore::open(db);
        if (!store) _exit(2);
        Scenario::Setup s;
        s.seed = 9;
        s.store = store.get();
        s.record = Scenario::crewAndMachines(10, 10);
        Scenario game(s);
        std::string error;
        if (!game.build(error)) _exit(3);
        game.run(0.02);  // the creation step loads the record
        for (int frame = 0; frame < 50 * 600; ++frame) {
            const int32_t before = DataManager::instance->saveDataPo->money;
            game.run(0.02);
            const int32_t after = DataManager::instance->saveDataPo->money;
            if (after != before) {
                if (write(fds[1], &after, sizeof after) != sizeof after) _exit(4);
                raise(SIGKILL);
            }
        }
        _exit(5);  // nothing was ever paid
    }
    close(fds[1]);
    int32_t expected = 0;
    const ssize_t got = read(fds[0], &expected, sizeof expected);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended otherwise: status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
        << ", signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof expected));

    auto store = SqliteKeyValueStore::open(db);
    ASSERT_NE(store, nullptr);
    std::string json;
    ASSERT_TRUE(SaveCipher::decipher(store->getString(DataManager::kSaveKey), "scenario-device-0001", json,
                                     nullptr));
    SaveDataPo r;
    ASSERT_TRUE(SaveJson::read(json, r, nullptr));
    EXPECT_EQ(r.money, expected);
    store.reset();
    fs::remove_all(dir);
}
