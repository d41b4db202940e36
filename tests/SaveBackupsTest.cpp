// Backups of the stored record: one per hour and per day of play, pruned, listed newest first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "core/DataUtils.h"
#include "core/SaveBackups.h"

namespace fs = std::filesystem;

namespace {
class SaveBackupsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::path(::testing::TempDir()) /
              ("sb_backups_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Host::mutableDevice().dataDir = dir.string();
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir / SaveBackups::kFolder))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};
}  // namespace

TEST_F(SaveBackupsTest, OnePerHourAndPerDayOnlyTheNewestKept) {
    SaveBackups b(dir.string());
    DateTime t = *DateTime::parse("2025-01-01 10:00:00");
    ASSERT_TRUE(b.keep("AA", t));
    ASSERT_TRUE(b.keep("BB", t.plusMillis(30 * 60 * 1000)));  // same hour: nothing new
    EXPECT_EQ(files(), (std::vector<std::string>{"day-20250101.sav", "hour-20250101-10.sav"}));
    std::ifstream in(dir / SaveBackups::kFolder / "hour-20250101-10.sav");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "AA");  // the first good record of the hour, exactly as stored

    // Ten days, one save every hour and a half.
    for (int i = 1; i <= 160; ++i)
        ASSERT_TRUE(b.keep("T" + std::to_string(i), t.plusMillis(int64_t{i} * 5400 * 1000)));
    int hourly = 0, daily = 0;
    for (const std::string& f : files()) {
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        hourly += f.rfind("hour-", 0) == 0;
        daily += f.rfind("day-", 0) == 0;
    }
    EXPECT_EQ(hourly, SaveBackups::kHourly);
    EXPECT_EQ(daily, SaveBackups::kDaily);
    EXPECT_EQ(files().back(), "hour-20250111-10.sav");  // the newest hour stays
}

TEST_F(SaveBackupsTest, GoodSavesLeaveBackupsThatListNewestFirstWithTheirBalances) {
    DataManager& dm = load();
    clock.setStartDateTime(*DateTime::parse("2025-06-01 08:10:00"));
    dm.saveDataPo->money = 111;
    ASSERT_TRUE(dm.saveData());
    clock.advance(3600);
    dm.saveDataPo->money = 222;
    dm.saveDataPo->diamond = 5;
    ASSERT_TRUE(dm.saveData());
    const auto list = SaveBackups::list(dir.string(), kDevice, DataUtils::getNowSecond());
    ASSERT_EQ(list.size(), 2u);  // the day's copy holds the first record and is listed with it
    EXPECT_EQ(list[0].money, 222);
    EXPECT_EQ(list[0].diamond, 5);
    EXPECT_EQ(list[0].time, "2025-06-01 09:10:00");
    EXPECT_EQ(list[0].kinds, "hourly");
    EXPECT_EQ(list[1].money, 111);
    EXPECT_EQ(list[1].kinds, "hourly, daily");
    EXPECT_EQ(list[1].crew, 1u);
    // Another device cannot read them: they are enciphered like the store.
    for (const auto& e : SaveBackups::list(dir.string(), "someone-else", DataUtils::getNowSecond())) EXPECT_FALSE(e.readable);
}

TEST_F(SaveBackupsTest, AFailedSaveMakesNoBackup) {
    DataManager& dm = load();
    store.failWrites(KeyValueStore::WriteFailure::DiskFull);
    EXPECT_FALSE(dm.saveData());
    EXPECT_FALSE(fs::exists(dir / SaveBackups::kFolder));
}
