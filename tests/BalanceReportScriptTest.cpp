// `starboat report`: the bounds file, the same summary from the same arguments, milestones as the trace
// has them, the sweep over seeds as processes with its merge, and the exit statuses CI reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProgram.h"
#include "app/BalanceRun.h"
#include "app/ExpectBounds.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
// The process number keeps test programs running side by side apart, and the name does so for
// tests within one process. Leftovers are deleted first, so a file found later was written by this
// test.
fs::path scratch(const std::string& name) {
    const fs::path d = fs::path(::testing::TempDir()) / ("report_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// A file that cannot be opened gives an empty string and no error, so a missing output shows up in
// the caller's check or in the JSON parse.
std::string slurp(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

json runOnce(uint64_t seed, const std::string& strategy, double days, const std::string& trace = "") {
    Log::setQuiet(true);
    if (!trace.empty()) {
        EXPECT_TRUE(Trace::open(trace));
    }
    BalanceRun::Setup s;
    s.days = days;
    s.seed = seed;
    s.strategy = strategy;
    BalanceRun run(s);
    std::string error;
    EXPECT_TRUE(run.run(error)) << error;
    // The trace is shared by the whole process. It is closed before returning so that the caller
    // can read a complete file and the next run does not write into it.
    if (!trace.empty()) Trace::close();
    Log::setQuiet(false);
    return run.summary();
}
}  // namespace

TEST(ExpectBoundsTest, ReadsBoundsNamesUnreadableLinesAndEveryBoundMissed) {
    std::vector<ExpectBounds::Bound> bounds;
    std::vector<std::string> problems;
    ASSERT_TRUE(ExpectBounds::parse("# balance\n\ngreedy.milestones.floor2_s <= 172800\n a.b >= -1.5 \n"
                                    "a.list.1 <= 3\nmissing.key >= 0\na.never <= 10\n",
                                    bounds, problems));
    ASSERT_EQ(bounds.size(), 5u);
    EXPECT_EQ(bounds[0].line, 3);
    EXPECT_TRUE(bounds[0].atMost);
    EXPECT_FALSE(bounds[1].atMost);
    EXPECT_EQ(bounds[1].number, -1.5);
    // Four of the five bounds fail: 200000 is above 172800, element 1 of the list is 4 and above
    // 3, missing.key does not exist, and null stands for something never reached. The second
    // holds, as -1.5 >= -1.5 includes equality.
    const json summary = {{"greedy", {{"milestones", {{"floor2_s", 200000}}}}},
                          {"a", {{"b", -1.5}, {"list", {1, 4}}, {"never", nullptr}}}};
    const auto missed = ExpectBounds::check(bounds, summary);
    ASSERT_EQ(missed.size(), 4u);
    EXPECT_NE(missed[0].find("line 3: greedy.milestones.floor2_s <= 172800"), std::string::npos) << missed[0];
    EXPECT_NE(missed[0].find("200000"), std::string::npos);
    EXPECT_NE(missed[1].find("line 5"), std::string::npos);
    EXPECT_NE(missed[2].find("has no missing.key"), std::string::npos);
    EXPECT_NE(missed[3].find("never reached"), std::string::npos);

    // One fault each: an operator that is not supported, a word for a number, no key, two
    // comparisons, a space inside the key, and a number that is not finite. The valid line put in
    // front makes the expected line number 2.
    for (const std::string bad : {"a.b < 3", "a.b <= three", "<= 3", "a.b <= 3 >= 4", "a b <= 3", "a.b <= nan"}) {
        std::vector<ExpectBounds::Bound> out;
        std::vector<std::string> why;
        EXPECT_FALSE(ExpectBounds::parse("ok.key <= 1\n" + bad + "\n", out, why)) << bad;
        ASSERT_EQ(why.size(), 1u) << bad;
        EXPECT_EQ(why[0].rfind("line 2: ", 0), 0u) << why[0];
    }
}

TEST(BalanceReportScriptTest, TheSameArgumentsGiveTheSameSummaryAndItsMilestonesAreTheTraces) {
    const fs::path dir = scratch("same");
    const std::string trace = (dir / "trace.jsonl").string();
    // Only the first of the two runs writes a trace, so their equality also shows that tracing
    // does not influence the game.
    const json a = runOnce(4, "greedy", 0.25, trace);
    const json b = runOnce(4, "greedy", 0.25);
    EXPECT_EQ(a.dump(), b.dump());
    // A different seed must change the summary, otherwise the equality above would prove nothing.
    EXPECT_NE(a.dump(), runOnce(5, "greedy", 0.25).dump());
    // The first research and the first build are the trace's first such commands that went through.
    const json& m = a["greedy"]["milestones"];
    ASSERT_TRUE(m["first_research_s"].is_number());
    ASSERT_TRUE(m["first_machine_built_s"].is_number());
    std::ifstream in(trace);
    std::string line;
    // -1 means not seen yet. It lets the loop keep the first match and ignore later ones.
    double research = -1, build = -1, pay = -1;
    while (std::getline(in, line)) {
        const json e = json::parse(line);
        const std::string ev = e.value("event", "");
        if (ev == "command" && e["result"]["ok"].get<bool>()) {
            if (e["name"] == "research" && research < 0) research = e["t"].get<double>();
            if (e["name"] == "build" && build < 0) build = e["t"].get<double>();
        }
        // Only paid work that brought gold or iron counts as a pay-out. Other finished work is
        // passed over.
        if (ev == "finishWork" && e.value("paid", false) && (e.contains("gold") || e.contains("iron")) && pay < 0)
            pay = e["t"].get<double>();
    }
    // The run's clock starts with its first frame.
    EXPECT_NEAR(m["first_research_s"].get<double>(), research - 0.02, 0.03);
    EXPECT_NEAR(m["first_machine_built_s"].get<double>(), build - 0.02, 0.03);
    // Milestones are checked each second: a pay-out lands within the second it happened.
    EXPECT_NEAR(m["first_payout_s"].get<double>(), pay - 0.02, 1.01);
    // A quarter of a day still gets its entry, so a day that has only begun is not dropped.
    EXPECT_EQ(a["greedy"]["income_per_hour_by_day"].size(), 1u);
}

TEST(BalanceReportScriptTest, SeedsRunAsProcessesMergeWithTheirSpreadAndBoundsDecideTheStatus) {
    const fs::path dir = scratch("seeds");
    // The unnamed stream is closed at the end of the statement, so the bounds are on disk before
    // the program starts. The first bound is meant to hold and the second to fail.
    std::ofstream(dir / "bounds.txt") << "idle.milestones.first_payout_s <= 3600\nidle.final_wallet.gold <= 1\n";
    const RunResult r = runStarboat("report --days 0.05 --seeds 1-3 --jobs 2 --strategy idle --out " +
                                        (dir / "out").string() + " --expect " + (dir / "bounds.txt").string(),
                                    true);
    // Status 1 means that the runs finished but a bound was missed. Bounds that cannot be read
    // give 2 further down, and a merge without bounds gives 0.
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("bound missed: line 2: idle.final_wallet.gold <= 1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 1:"), std::string::npos) << r.out;
    const json merged = json::parse(slurp(dir / "out" / "summary.json"));
    EXPECT_EQ(merged["runs"], 3);
    EXPECT_EQ(merged["seeds"], json({1, 2, 3}));
    // The number of seeds that got to the milestone, here all three.
    EXPECT_EQ(merged["spread"]["idle"]["milestones"]["first_payout_s"]["reached"], 3);
    const std::string html = slurp(dir / "out" / "report.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    const std::string csv = slurp(dir / "out" / "history.csv");
    EXPECT_EQ(csv.rfind("seed,t_s,wallet.gold,", 0), 0u);
    // The seed is the first column, so a row starting with 3 shows that the history of the last
    // seed was merged in too.
    EXPECT_NE(csv.find("\n3,"), std::string::npos);
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(fs::exists(dir / "out" / ("seed-" + std::to_string(s)) / "summary.json"));

    // The same folders merged elsewhere give the same summary.
    const RunResult m = runStarboat("report --merge " + (dir / "out" / "seed-1").string() + " " +
                                    (dir / "out" / "seed-2").string() + " " + (dir / "out" / "seed-3").string() +
                                    " --out " + (dir / "merged").string());
    EXPECT_EQ(m.status, 0);
    // Compared byte for byte, so the summary must not contain the output folder or anything else
    // that differs between sweeping and merging.
    EXPECT_EQ(slurp(dir / "merged" / "summary.json"), slurp(dir / "out" / "summary.json"));

    // A bound that cannot be read is named before anything runs.
    std::ofstream(dir / "bad.txt") << "idle.final_wallet.gold <= 1\nidle.final_wallet.gold = 3\n";
    const RunResult bad = runStarboat("report --days 1 --out " + (dir / "never").string() + " --expect " +
                                          (dir / "bad.txt").string(),
                                      true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("line 2: \"idle.final_wallet.gold = 3\""), std::string::npos) << bad.out;
    // The output folder does not even exist, which shows that the bounds were read before any work
    // began.
    EXPECT_FALSE(fs::exists(dir / "never"));
}
