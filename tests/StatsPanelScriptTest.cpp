// The ship's log: the history of a 48-hour headless run and a crafted week plotted in both languages,
// reached from the menu's button and F4, every view audited for overlaps and texts that run out, the
// snapshot's texts translated; screenshots in the screenshot folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"
#include "Welcome.h"
#include "core/DataUtils.h"
#include "history/HistoryColumns.h"
#include "history/HistorySample.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using C = HistoryColumns;

namespace {
class StatsPanelScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("stats_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::string where() const { return " --data-dir " + (dir / "data").string() + " --device-id stats-device"; }

    // Opens the log (by `open`), then every view: audited, a screenshot each, the state at the end.
    RunResult look(const std::string& lang, const std::string& now, const std::string& open, const std::string& prefix,
                   const std::string& extra = "") {
        std::ostringstream s;
        s << pastWelcome((dir / "data").string(), "stats-device", now) << "wait 1\n" << open << "\nwait 0.6\n" << extra;
        for (const char* v : {"Wallet", "Income", "Spending", "Crew", "Raids", "Where"}) {
            s << "tap StatsPanel/view" << v << "\nwait 0.3\naudit StatsPanel\nscreenshot "
              << (shots / (prefix + "-" + v + "-" + lang + ".png")).string() << "\nstate "
              << (dir / (std::string(v) + ".json")).string() << "\n";
        }
        std::ofstream(dir / "look.txt") << s.str();
        return runStarboat("--headless --seed 2 --lang " + lang + " --now \"" + now + "\"" + where() + " --script " +
                               (dir / "look.txt").string(),
                           true);
    }
    json state(const std::string& view) const {
        std::ifstream in(dir / (view + ".json"));
        return json::parse(in);
    }
    // Every text the panel shows, and that none is a key left untranslated.
    std::string texts(const std::string& view) const {
        std::string all;
        const json s = state(view);
        for (const auto& [path, text] : s["StatsPanel"]["texts"].items()) {
            EXPECT_EQ(text.get<std::string>().find("stats_"), std::string::npos) << path;
            all += text.get<std::string>() + "\n";
        }
        return all;
    }
    fs::path dir;
    const fs::path shots = fs::path(SB_SCREENSHOT_DIR);
};
}  // namespace

TEST_F(StatsPanelScriptTest, AFortyEightHourRunIsPlottedInBothLanguages) {
    // Two days of a new game, headless, its history kept in the store.
    ASSERT_EQ(runStarboat("--headless --seed 7 --seconds 172800 --now \"2025-03-04 05:00:00\"" + where()).status, 0);
    const RunResult zh = look("zh", "2025-03-06 05:00:30", "tap statsButton", "stats-48h");
    ASSERT_EQ(zh.status, 0) << zh.out;
    const json shown = state("Wallet")["StatsPanel"];
    EXPECT_TRUE(shown["isShow"].get<bool>());
    EXPECT_EQ(shown["texts"]["StatsPanel/up/up_title"], "航行日志");
    const std::string income = texts("Income");
    EXPECT_NE(income.find("水晶生成器："), std::string::npos) << income;
    EXPECT_NE(texts("Crew").find("人·小时"), std::string::npos);
    EXPECT_NE(texts("Where").find("每次工作"), std::string::npos);

    const RunResult en = look("en", "2025-03-06 05:01:30", "key F4", "stats-48h");
    ASSERT_EQ(en.status, 0) << en.out;
    EXPECT_EQ(state("Wallet")["StatsPanel"]["texts"]["StatsPanel/up/up_title"], "Ship's log");
    EXPECT_NE(texts("Income").find("Crystal generators: "), std::string::npos);
    const std::string raids = texts("Raids");
    EXPECT_NE(raids.find("Arrived: "), std::string::npos) << raids;
    EXPECT_EQ(raids.find("Arrived: 0"), std::string::npos) << raids;  // two days of raids are in the log
    EXPECT_NE(texts("Where").find("Income per hour now: "), std::string::npos);
}

TEST_F(StatsPanelScriptTest, ACraftedWeekIsPlottedWithItsTotals) {
    // A store with a record, then a week of hours written into its history tables.
    ASSERT_EQ(runStarboat("--headless --seed 7 --seconds 1 --now \"2025-03-11 05:00:00\"" + where()).status, 0);
    const int64_t now = DataUtils::date2Second(*DateTime::parse("2025-03-11 06:00:00"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    std::string sql = "BEGIN;";
    for (int h = 1; h <= 7 * 24; ++h) {
        HistorySample s;
        s.start = (now / 3600 - h) * 3600;
        s.v[C::wallet(C::Gold)] = 5000 + 100 * (7 * 24 - h);
        s.v[C::wallet(C::Diamond)] = 300;
        s.v[C::income(0, C::Gold)] = 1200 + 10 * (h % 24);
        s.v[C::income(C::SignIn, C::Diamond)] = h % 24 == 0 ? 400 : 0;
        s.v[C::income(1, C::Iron)] = 90;
        s.v[C::spending(C::Upgrade, C::Gold)] = 600;
        s.v[C::spending(C::Research, C::Gold)] = h % 12 == 0 ? 3000 : 0;
        s.v[C::crew(C::Working)] = 3 * 2400;
        s.v[C::crew(C::Walking)] = 3 * 600;
        s.v[C::crew(C::Sleeping)] = 3 * 600;
        s.v[C::raid(C::Arrived)] = h % 8 == 0 ? 1 : 0;
        s.v[C::raid(C::Repelled)] = h % 8 == 0 ? 1 : 0;
        sql += "INSERT OR REPLACE INTO history_hour VALUES(" + std::to_string(s.start) + ",'" + s.encode() + "');";
    }
    sql += "COMMIT;";
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);

    for (const char* lang : {"zh", "en"}) {
        const RunResult r = look(lang, "2025-03-11 06:00:00", "key F4\nwait 0.5\ntap StatsPanel/span7d", "stats-week");
        ASSERT_EQ(r.status, 0) << r.out;
        const bool zh = std::string(lang) == "zh";
        // Totals of the week: 21 raids, all repelled; 7 days of research twice a day.
        const std::string raids = texts("Raids");
        EXPECT_NE(raids.find(zh ? "来袭：21" : "Arrived: 21"), std::string::npos) << raids;
        EXPECT_NE(raids.find(zh ? "击退：21" : "Repelled: 21"), std::string::npos) << raids;
        EXPECT_NE(texts("Spending").find(zh ? "研究：42000" : "Research: 42000"), std::string::npos);
        EXPECT_NE(texts("Crew").find(zh ? "工作：336人·小时" : "Working: 336 crew-h"), std::string::npos);
    }
}
