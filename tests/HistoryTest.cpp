// The ship's history: samples and their stored text, the three resolutions and what each keeps, the
// bound of a year, tables that are missing or damaged, and what a running game records.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Scenario.h"
#include "commands/ClaimOfflineCommand.h"
#include "commands/CommandExecutor.h"
#include "commands/ResearchCommand.h"
#include "core/DataManager.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryView.h"
#include "history/ShipHistory.h"
#include "platform/Log.h"
#include "platform/MemoryTableStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/SqliteTableStore.h"
#include "rewards/OfflineClaim.h"

namespace fs = std::filesystem;
using C = HistoryColumns;

namespace {
struct TempFile {
    fs::path dir;
    TempFile() {
        dir = fs::path(::testing::TempDir()) / ("history_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempFile() { fs::remove_all(dir); }
    std::string store() const { return (dir / "prefs.sqlite3").string(); }
};

void sql(const std::string& path, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// One minute's values: `k` in every flow column (the wallet follows the minute).
void fillMinute(HistoryRecorder& r, int64_t minute, int64_t k) {
    r.advanceTo(minute * 60);
    for (int c = C::kIncome; c < C::kCount; ++c) r.add(c, k);
    r.setWallet(minute, 2 * minute, 3 * minute);
}
}  // namespace

TEST(HistorySampleTest, StoredTextReadsBackAndAnythingElseIsRefused) {
    HistorySample s;
    s.v[0] = 1234567890123;
    s.v[C::income(C::Offline, C::Diamond)] = -5;
    s.v[C::kCommands] = 7;
    HistorySample back;
    ASSERT_TRUE(HistorySample::decode(s.encode(), back));
    EXPECT_EQ(back.v, s.v);
    EXPECT_TRUE(HistorySample::decode("", back));  // all zero
    EXPECT_EQ(back[0], 0);
    EXPECT_TRUE(HistorySample::decode("5,,6", back));  // an older, shorter layout
    EXPECT_EQ(back[2], 6);
    const std::string tooMany(C::kCount, ',');
    for (const std::string bad : {"x", "1,2a", "1.5", " 3", "99999999999999999999", tooMany.c_str()}) {
        HistorySample keep;
        keep.v[1] = 42;
        EXPECT_FALSE(HistorySample::decode(bad, keep)) << bad;
        EXPECT_EQ(keep[1], 42) << bad;
    }
}

TEST(HistoryRecorderTest, MinutesHoursAndDaysKeepTheirStretchAndSumTheSameFlows) {
    MemoryTableStore tables;
    HistoryRecorder r(&tables);
    // Four days and a bit, one unit of every flow a minute.
    const int64_t minutes = 4 * 1440 + 30;
    for (int64_t m = 0; m <= minutes; ++m) fillMinute(r, m, 1);
    const auto& mins = r.samples(HistoryRecorder::Minutes);
    const auto& hours = r.samples(HistoryRecorder::Hours);
    const auto& days = r.samples(HistoryRecorder::Days);
    EXPECT_EQ(mins.size(), HistoryRecorder::kKeepMinutes);
    EXPECT_EQ(hours.size(), 4u * 24 + 1);
    EXPECT_EQ(days.size(), 5u);
    EXPECT_EQ(mins.back().start, (minutes - 1) * 60);
    EXPECT_EQ(hours[3].start, 3 * 3600);
    EXPECT_EQ(hours[3][C::kCommands], 60);
    EXPECT_EQ(days[1][C::income(C::SignIn, C::Gold)], 1440);
    EXPECT_EQ(days[1][C::wallet(C::Gold)], 2 * 1440 - 1);  // the wallet at the day's last minute
    // The stored rows are the ones held.
    for (int level = 0; level < 3; ++level) {
        std::vector<TableStore::Row> rows;
        std::string why;
        ASSERT_TRUE(tables.rows(HistoryRecorder::kTables[level], rows, why));
        ASSERT_EQ(rows.size(), r.samples(static_cast<HistoryRecorder::Resolution>(level)).size()) << level;
        EXPECT_EQ(rows.back().value,
                  r.samples(static_cast<HistoryRecorder::Resolution>(level)).back().encode());
    }
    // A later run reads them back and goes on where it stopped, merging into the same stretch.
    r.flush();
    HistoryRecorder again(&tables);
    EXPECT_EQ(again.samples(HistoryRecorder::Hours).size(), hours.size());
    again.advanceTo(minutes * 60 + 10);
    again.add(C::kCommands, 5);
    again.flush();
    EXPECT_EQ(again.samples(HistoryRecorder::Minutes).back()[C::kCommands], 6);
    EXPECT_EQ(again.samples(HistoryRecorder::Days).back()[C::kCommands], 31 + 5);
}

TEST(HistoryRecorderTest, AYearOfEveryColumnInUseStaysUnderFourMegabytes) {
    MemoryTableStore memory;
    HistoryRecorder r(&memory);
    for (int64_t m = 0; m <= 365 * 1440; ++m) fillMinute(r, m, 1000 + m % 9000);
    EXPECT_EQ(r.samples(HistoryRecorder::Minutes).size(), HistoryRecorder::kKeepMinutes);
    EXPECT_EQ(r.samples(HistoryRecorder::Hours).size(), HistoryRecorder::kKeepHours);
    EXPECT_EQ(r.samples(HistoryRecorder::Days).size(), 365u);
    // The same rows in an SQLite file, as the game keeps them.
    TempFile tmp;
    sql(tmp.store(), "PRAGMA journal_mode=WAL");
    std::string why;
    auto file = SqliteTableStore::open(tmp.store(), why);
    ASSERT_TRUE(file) << why;
    std::vector<TableStore::Change> all;
    for (const char* table : HistoryRecorder::kTables) {
        ASSERT_TRUE(file->prepare(table, why)) << why;
        TableStore::Change c;
        c.table = table;
        ASSERT_TRUE(memory.rows(table, c.put, why));
        all.push_back(std::move(c));
    }
    ASSERT_TRUE(file->apply(all, why)) << why;
    file.reset();
    sql(tmp.store(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const auto bytes = fs::file_size(tmp.store());
    RecordProperty("history_year_bytes", std::to_string(bytes));
    EXPECT_LT(bytes, 4u * 1024 * 1024);
}

TEST(HistoryRecorderTest, MissingTablesStartEmptyAndDamagedOnesNeverStopTheGameNorTouchTheRecord) {
    Log::setQuiet(true);
    TempFile tmp;
    {
        std::string why;
        auto kv = SqliteKeyValueStore::open(tmp.store(), &why);
        ASSERT_TRUE(kv) << why;
        kv->setString("pelvorin", "the record");
    }
    std::string why;
    {
        // A store without the tables: they are made, empty.
        auto tables = SqliteTableStore::open(tmp.store(), why);
        ASSERT_TRUE(tables) << why;
        HistoryRecorder r(tables.get());
        EXPECT_TRUE(r.stored());
        EXPECT_TRUE(r.samples(HistoryRecorder::Minutes).empty());
        EXPECT_EQ(r.trouble(), "");
    }
    // Rows that are no samples are left out, the rest read.
    sql(tmp.store(), "INSERT INTO history_minute VALUES(60, 'not,a,sample'), (90, '1,2'), (120, '5,6')");
    {
        auto tables = SqliteTableStore::open(tmp.store(), why);
        HistoryRecorder r(tables.get());
        ASSERT_EQ(r.samples(HistoryRecorder::Minutes).size(), 1u);
        EXPECT_EQ(r.samples(HistoryRecorder::Minutes)[0][1], 6);
        EXPECT_NE(r.trouble().find("2 rows"), std::string::npos) << r.trouble();
    }
    // A table of the same name in another form: the history runs in memory and the run goes on.
    sql(tmp.store(), "DROP TABLE history_hour; CREATE TABLE history_hour(a, b, c)");
    {
        auto tables = SqliteTableStore::open(tmp.store(), why);
        HistoryRecorder r(tables.get());
        EXPECT_FALSE(r.stored());
        EXPECT_NE(r.trouble().find("history_hour"), std::string::npos) << r.trouble();
        fillMinute(r, 10, 1);
        fillMinute(r, 11, 1);
        EXPECT_EQ(r.samples(HistoryRecorder::Minutes).size(), 1u);
    }
    std::string kvWhy;
    auto kv = SqliteKeyValueStore::open(tmp.store(), &kvWhy);
    ASSERT_TRUE(kv) << kvWhy;
    EXPECT_EQ(kv->getString("pelvorin"), "the record");
    Log::setQuiet(false);
}

TEST(HistoryRecorderTest, AFailedWriteKeepsItsRowsAndWritesThemLater) {
    // A store whose writes fail until told otherwise.
    struct Flaky : MemoryTableStore {
        bool fail = true;
        bool apply(const std::vector<Change>& changes, std::string& why) override {
            if (fail) {
                why = "the disk is full";
                return false;
            }
            return MemoryTableStore::apply(changes, why);
        }
    } flaky;
    Log::setQuiet(true);
    HistoryRecorder r(&flaky);
    for (int m = 0; m < 5; ++m) fillMinute(r, m, 1);
    EXPECT_NE(r.trouble().find("the disk is full"), std::string::npos);
    flaky.fail = false;
    fillMinute(r, 5, 1);
    std::vector<TableStore::Row> rows;
    std::string why;
    ASSERT_TRUE(flaky.rows("history_minute", rows, why));
    EXPECT_EQ(rows.size(), 5u);
    Log::setQuiet(false);
}

namespace {
// A new game of the rules alone, with its history in memory.
struct HistoryGame : ::testing::Test {
    void SetUp() override {
        Log::setQuiet(true);
        Scenario::Setup s;
        s.seed = 5;
        s.withInterface = false;
        scenario = std::make_unique<Scenario>(s);
        std::string error;
        ASSERT_TRUE(scenario->build(error)) << error;
        scenario->run(0.02);
    }
    void TearDown() override {
        scenario.reset();
        Log::setQuiet(false);
    }
    HistoryRecorder& history() { return ShipHistory::instance->recorder(); }
    int64_t total(int column) {
        int64_t n = history().open()[column];
        for (const HistorySample& s : history().samples(HistoryRecorder::Minutes)) n += s[column];
        return n;
    }
    SaveDataPo& rec() { return *DataManager::instance->saveDataPo; }
    std::unique_ptr<Scenario> scenario;
};
}  // namespace

TEST_F(HistoryGame, WorkPaysByMachineKindCommandsBySourceAndTheCrewsTimeIsCounted) {
    const int64_t gold0 = rec().money;
    scenario->run(30 * 60);
    // Nothing but the crystal generator paid gold; every gain of the wallet is in the history.
    int64_t gained = 0;
    for (int s = 0; s < C::kSources; ++s) gained += total(C::income(s, C::Gold));
    EXPECT_GT(total(C::income(0, C::Gold)), 0);
    EXPECT_EQ(gained - total(C::kSpending + C::Gold), rec().money - gold0);
    EXPECT_EQ(history().open()[C::wallet(C::Gold)], rec().money);
    // The crew's seconds add up to the crew's time aboard.
    int64_t crewSeconds = 0;
    for (int a = 0; a < C::kActivities; ++a) crewSeconds += total(C::crew(a));
    EXPECT_GT(crewSeconds, 0);
    EXPECT_LE(crewSeconds, 30 * 60 * static_cast<int64_t>(rec().heroPoList.size()));
    EXPECT_GT(total(C::crew(C::Working)), 0);

    // The offline earnings collected are one entry of their own.
    OfflineClaim claim;
    OfflineEarnings::Offer offer;
    offer.money = 500;
    offer.diamond = 7;
    claim.make(offer);
    ASSERT_TRUE(CommandExecutor::run(ClaimOfflineCommand(false)).ok);
    EXPECT_EQ(history().open()[C::income(C::Offline, C::Gold)], 500);
    EXPECT_EQ(history().open()[C::income(C::Offline, C::Diamond)], 7);
    EXPECT_EQ(total(C::income(C::OtherIncome, C::Gold)), 0);  // and not counted twice

    // A command's spending goes under its kind.
    rec().money = 1000000;
    rec().diamond = 100000;
    const int64_t commands = total(C::kCommands);
    const CommandResult r = CommandExecutor::run(ResearchCommand(1));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(history().open()[C::spending(C::Research, C::Gold)], -r.gold);
    EXPECT_EQ(total(C::kCommands), commands + 1);
}

TEST(HistoryViewTest, SpansRatesTotalsAndSwitchedOffSeries) {
    HistoryRecorder r(nullptr);
    // Two hours: two crew working all the time, the crystal generators paying 60 gold a minute.
    for (int64_t m = 0; m < 120; ++m) {
        r.advanceTo(m * 60);
        r.add(C::crew(C::Working), 120);
        r.add(C::income(0, C::Gold), 60);
        r.setWallet(1000 + m, 0, 0);
    }
    const int64_t now = 120 * 60;
    r.advanceTo(now);
    const std::vector<bool> all(HistoryView::kMaxSeries, true);
    using V = HistoryView;
    const V::Plot rate = V::make(r, V::Kind::Income, V::Span::Hour, true, C::Gold, all, now);
    EXPECT_TRUE(rate.stacked);
    EXPECT_NEAR(rate.totals[0], 3600, 1e-6);  // per hour over the last hour
    EXPECT_NEAR(rate.totals[1], 0, 1e-9);
    const V::Plot total = V::make(r, V::Kind::Income, V::Span::Day, false, C::Gold, all, now);
    EXPECT_NEAR(total.totals[0], 120 * 60, 1e-6);  // both hours lie in the last day
    const V::Plot crew = V::make(r, V::Kind::Crew, V::Span::Hour, true, 0, all, now);
    EXPECT_NEAR(crew.totals[C::Working], 2, 1e-6);  // two on average
    const V::Plot crewHours = V::make(r, V::Kind::Crew, V::Span::Day, false, 0, all, now);
    EXPECT_NEAR(crewHours.totals[C::Working], 4, 1e-6);  // four crew-hours
    std::vector<bool> off = all;
    off[0] = false;
    EXPECT_EQ(V::make(r, V::Kind::Income, V::Span::Hour, true, C::Gold, off, now).totals[0], 0);
    const V::Plot wallet = V::make(r, V::Kind::Wallet, V::Span::Hour, false, 0, all, now);
    EXPECT_FALSE(wallet.stacked);
    EXPECT_EQ(wallet.values.back()[0], 1119);  // the last balance
    EXPECT_EQ(wallet.values.size(), static_cast<std::size_t>(V::kBuckets));
    EXPECT_TRUE(V::make(HistoryRecorder(nullptr), V::Kind::Raids, V::Span::All, false, 0, all, now).empty);
}
