// Backups of the stored record: one per hour and per day of play, pruned, listed newest first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "core/DataUtils.h"
#include "core/SaveBackups.h"
#include "core/SaveCipher.h"
#include "core/SaveJson.h"
#include "platform/Log.h"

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
    EXPECT_EQ(files(),
              (std::vector<std::string>{"00000001-hour-20250101-10.sav", "00000002-day-20250101.sav"}));
    std::ifstream in(dir / SaveBackups::kFolder / "00000001-hour-20250101-10.sav");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "AA");  // the first good record of the hour, exactly as stored

    // Ten days, one save every hour and a half.
    for (int i = 1; i <= 160; ++i)
        ASSERT_TRUE(b.keep("T" + std::to_string(i), t.plusMillis(int64_t{i} * 5400 * 1000)));
    int hourly = 0, daily = 0;
    for (const std::string& f : files()) {
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        hourly += f.find("-hour-") != std::string::npos;
        daily += f.find("-day-") != std::string::npos;
    }
    EXPECT_EQ(hourly, SaveBackups::kHourly);
    EXPECT_EQ(daily, SaveBackups::kDaily);
    // The newest hour stays, and is the last name in sorted order.
    EXPECT_NE(files().back().find("-hour-20250111-10.sav"), std::string::npos) << files().back();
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
    for (const auto& e : SaveBackups::list(dir.string(), "someone-else", DataUtils::getNowSecond()))
        EXPECT_FALSE(e.readable);
}

TEST_F(SaveBackupsTest, AFailedSaveMakesNoBackup) {
    DataManager& dm = load();
    store.failWrites(KeyValueStore::WriteFailure::DiskFull);
    EXPECT_FALSE(dm.saveData());
    EXPECT_FALSE(fs::exists(dir / SaveBackups::kFolder));
}

namespace {
// The stored text of a record saved at `t` with `money` gold, as the game stores it.
std::string storedAt(const std::string& device, const DateTime& t, int32_t money) {
    SaveDataPo rec;
    rec.deviceUniqueIdentifier = device;
    rec.save_lastTime = DataUtils::date2Second(t);
    rec.money = money;
    std::string hex;
    EXPECT_TRUE(SaveCipher::encipher(SaveJson::write(rec), device, hex));
    return hex;
}
}  // namespace

TEST_F(SaveBackupsTest, RotationAndTheListFollowTheOrderOfWritingNotTheDate) {
    const DateTime now = *DateTime::parse("2025-06-01 08:00:00");
    const DateTime ahead = *DateTime::parse("2026-06-01 08:00:00");
    SaveBackups b(dir.string());
    // Eight hours with the clock a year ahead, then back to the right time.
    for (int h = 0; h < 8; ++h) {
        const DateTime t = ahead.plusMillis(int64_t{h} * 3600 * 1000);
        ASSERT_TRUE(b.keep(storedAt(kDevice, t, 100 + h), t));
    }
    for (int h = 0; h < 3; ++h) {
        const DateTime t = now.plusMillis(int64_t{h} * 3600 * 1000);
        ASSERT_TRUE(b.keep(storedAt(kDevice, t, 200 + h), t));
        // The copy just written stays: it is the newest, whatever its date.
        const auto list = SaveBackups::list(dir.string(), kDevice, DataUtils::date2Second(t));
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0].money, 200 + h) << h;
        EXPECT_FALSE(list[0].ahead);
        EXPECT_EQ(list[0].kinds.find("hourly"), 0u) << list[0].kinds;
    }
    const auto list = SaveBackups::list(dir.string(), kDevice, DataUtils::date2Second(now) + 3 * 3600);
    std::vector<int32_t> hourly;
    for (const auto& e : list) {
        EXPECT_EQ(e.ahead, e.money < 200) << e.money << " " << e.time;
        if (e.kinds.find("hourly") != std::string::npos) hourly.push_back(e.money);
    }
    EXPECT_EQ(hourly, (std::vector<int32_t>{202, 201, 200, 107, 106, 105}));
    // Sorted by name, the files are in the order they were written.
    std::vector<std::string> names = files();
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].substr(0, 8), names[i].substr(0, 8));
}

TEST_F(SaveBackupsTest, NamesSortForAnyYearOldNamesCountAsOlderAndLeftoversAreCleared) {
    const fs::path folder = dir / SaveBackups::kFolder;
    fs::create_directories(folder);
    // An older version's name dated far ahead, and temporary files a killed writer left.
    std::ofstream(folder / "hour-20990101-10.sav")
        << storedAt(kDevice, *DateTime::parse("2025-01-01 00:00:00"), 1);
    std::ofstream(folder / "00000003-hour-20250101-10.sav.tmp-4242") << "half";
    std::ofstream(folder / "day-20250101.sav.tmp-77") << "half";
    SaveBackups b(dir.string());
    int32_t money = 10;
    for (const int year : {999, 10000, 2025}) {
        DateTime t;
        t.year = year;
        t.month = 3;
        t.day = 4;
        t.hour = 5;
        ASSERT_TRUE(b.keep("T" + std::to_string(money++), t)) << year;
    }
    const std::vector<std::string> expected = {
        "00000001-hour-09990304-05.sav", "00000002-day-09990304.sav",     "00000003-hour-100000304-05.sav",
        "00000004-day-100000304.sav",    "00000005-hour-20250304-05.sav", "00000006-day-20250304.sav",
        "hour-20990101-10.sav",
    };
    EXPECT_EQ(files(), expected);
    // The old name is listed after every numbered copy, despite its date.
    const auto list = SaveBackups::list(dir.string(), kDevice, 0);
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(list[0].readable);
    EXPECT_EQ(list[0].sequence, -1);
}

TEST_F(SaveBackupsTest, TheFolderAndItsFilesAreNeverReachedThroughALink) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, dir / SaveBackups::kFolder);
    SaveBackups b(dir.string());
    Log::setQuiet(true);
    EXPECT_FALSE(b.keep("AA", *DateTime::parse("2025-01-01 10:00:00")));
    Log::setQuiet(false);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(SaveBackups::list(dir.string(), kDevice, 0).empty());

    // A link among the files is neither listed nor written through.
    fs::remove(dir / SaveBackups::kFolder);
    fs::create_directories(dir / SaveBackups::kFolder);
    std::ofstream(elsewhere / "victim") << storedAt(kDevice, *DateTime::parse("2025-01-01 00:00:00"), 5);
    fs::create_symlink(elsewhere / "victim", dir / SaveBackups::kFolder / "00000009-hour-20250101-10.sav");
    EXPECT_TRUE(SaveBackups::list(dir.string(), kDevice, 0).empty());
}
