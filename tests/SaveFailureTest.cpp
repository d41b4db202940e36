// Saves that fail: the record stays in memory marked unsaved, the window says so, the next save point and
// a timed retry write it again, and leaving with it unsaved leaves it as JSON beside the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "app/Scenario.h"
#include "core/SaveJson.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiCanvas.h"
#include "ui/SaveNotice.h"

namespace fs = std::filesystem;

namespace {
using Failure = KeyValueStore::WriteFailure;

SaveDataPo storedIn(const std::string& deviceId) {
    SaveDataPo out;
    std::string json, why;
    EXPECT_TRUE(DataManager::readStored(deviceId, out, json, why)) << why;
    return out;
}

class SaveFailureTest : public GameFixture {};

// A whole ship whose store can be made to fail.
class SaveFailureShipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Scenario::Setup s;
        s.store = &store;
        scenario = std::make_unique<Scenario>(s);
        std::string error;
        ASSERT_TRUE(scenario->build(error)) << error;
        scenario->run(0.02);
    }
    void TearDown() override {
        scenario.reset();
        MyI18N::resetForTests();
        Log::setQuiet(false);
    }
    GameObject* noticeBox() { return UiCanvas::instance->findPath(std::string(SaveNotice::kName) + "/box"); }
    std::string noticeText() {
        GameObject* box = noticeBox();
        return box && box->activeInHierarchy() ? box->getComponentInChildren<Label>(true)->text : "";
    }

    MemoryKeyValueStore store;
    std::unique_ptr<Scenario> scenario;
};
}  // namespace

TEST_F(SaveFailureShipTest, AFullDiskIsShownAndTheNextSavePointWritesEverythingOnceThereIsRoom) {
    DataManager& dm = *DataManager::instance;
    dm.AddMoney(10);
    scenario->run(0.02);
    ASSERT_FALSE(dm.unsaved());
    EXPECT_EQ(noticeText(), "");

    store.failWrites(Failure::DiskFull);
    dm.AddMoney(500);
    dm.AddDiamond(7);
    scenario->run(0.04);
    EXPECT_TRUE(dm.unsaved());
    EXPECT_EQ(dm.saveFailure(), Failure::DiskFull);
    EXPECT_EQ(noticeText(), "Progress not saved: disk full");
    // Play goes on with the record in memory; the store still has the last good one.
    const int32_t money = dm.saveDataPo->money;
    EXPECT_EQ(storedIn(Host::device().deviceId).money, money - 500);
    // Still full: the notice stays through retries.
    scenario->run(DataManager::kRetrySeconds + 0.1);
    EXPECT_TRUE(dm.unsaved());
    EXPECT_NE(noticeText(), "");

    // Room again: the next save point stores the whole record, gains made meanwhile included.
    store.failWrites(Failure::None);
    dm.AddMoney(1);
    scenario->run(0.04);
    EXPECT_FALSE(dm.unsaved());
    EXPECT_EQ(noticeText(), "");
    const SaveDataPo back = storedIn(Host::device().deviceId);
    EXPECT_EQ(SaveJson::write(back), SaveJson::write(*dm.saveDataPo));
    EXPECT_GE(back.money, money + 1);
}

TEST_F(SaveFailureShipTest, TheNoticeNamesTheReasonInTheCurrentLanguage) {
    DataManager& dm = *DataManager::instance;
    store.failWrites(Failure::Busy);
    dm.AddMoney(5);
    scenario->run(0.04);
    EXPECT_EQ(noticeText(), "Progress not saved: the save is in use by another program");
    MyI18N::Instance().change(LanguageType::Chinese);
    scenario->run(0.02);
    EXPECT_EQ(noticeText(), "进度未保存：存档被其他程序占用");
    // The notice never takes a tap meant for the game below it.
    GameObject* box = noticeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->getComponentInChildren<Label>(true)->raycastTarget);
}

TEST_F(SaveFailureTest, AnUnsavedRecordIsTriedAgainEveryFewSecondsWithoutASavePoint) {
    DataManager& dm = load();
    store.failWrites(Failure::Rejected);
    dm.saveDataPo->money = 4321;
    EXPECT_FALSE(dm.saveData());
    EXPECT_TRUE(dm.unsaved());
    EXPECT_EQ(dm.saveFailureText(), "the store rejected the write");
    EXPECT_FALSE(store.hasKey(DataManager::kSaveKey));

    store.failWrites(Failure::None);
    clock.advance(DataManager::kRetrySeconds / 2);
    dm.retrySaveIfDue();
    EXPECT_TRUE(dm.unsaved()) << "not yet due";
    clock.advance(DataManager::kRetrySeconds / 2 + 0.01);
    dm.retrySaveIfDue();
    EXPECT_FALSE(dm.unsaved());
    EXPECT_EQ(storedIn(kDevice).money, 4321);
    // A saved record is not written again by the timer.
    const int saves = dm.saveCount();
    clock.advance(DataManager::kRetrySeconds * 3);
    dm.retrySaveIfDue();
    EXPECT_EQ(dm.saveCount(), saves);
}

TEST_F(SaveFailureTest, LeavingUnsavedTriesOnceMoreThenWritesTheRecordBesideTheStore) {
    const fs::path dir = fs::path(::testing::TempDir()) / "sb_unsaved_quit";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Host::mutableDevice().dataDir = dir.string();
    DataManager& dm = load();
    store.failWrites(Failure::DiskFull);
    dm.saveDataPo->money = 98765;
    EXPECT_FALSE(dm.saveData());

    std::string message;
    EXPECT_FALSE(dm.saveBeforeQuit(message));
    const fs::path file = dm.lastUnsavedPath();
    EXPECT_EQ(file.parent_path(), dir);
    EXPECT_EQ(file.filename().string().rfind(DataManager::kUnsavedPrefix, 0), 0u) << file;
    EXPECT_NE(message.find("the disk is full"), std::string::npos) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    SaveDataPo kept;
    ASSERT_TRUE(SaveJson::read(text.str(), kept));
    EXPECT_EQ(kept.money, 98765);

    // With room again the last try succeeds and says nothing.
    store.failWrites(Failure::None);
    message.clear();
    EXPECT_TRUE(dm.saveBeforeQuit(message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(storedIn(kDevice).money, 98765);
    fs::remove_all(dir);
}

TEST_F(SaveFailureTest, AnUnreadableOldTextIsNeverOverwrittenBeforeItIsKept) {
    store.setString(DataManager::kSaveKey, "NOT-A-CIPHER-TEXT");
    DataManager& dm = load();
    store.failWrites(Failure::DiskFull);
    EXPECT_FALSE(dm.saveData());
    store.failWrites(Failure::None);
    EXPECT_EQ(store.getString(DataManager::kSaveKey), "NOT-A-CIPHER-TEXT");
    EXPECT_TRUE(dm.saveData());
    EXPECT_EQ(store.getString(DataManager::kUnreadableKey), "NOT-A-CIPHER-TEXT");
}
