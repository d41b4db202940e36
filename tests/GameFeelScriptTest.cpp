// How the game answers, through the real program: every action's result toast with its exact text in
// both languages (and one `toast` trace line each), a screenshot's toast naming its file, a pay-out's gain
// flying to its counter, a raid's banner and the toast with its outcome, and the offline panel's line
// with the time away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FeelPlay.h"
#include "RewardsRun.h"
#include "core/DataUtils.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Reads a trace with one JSON object per line and keeps the objects of one event, in file order. A
// file that can't be opened gives an empty vector, not an error, so callers check the count before
// they index. A line that isn't JSON makes `json::parse` throw.
std::vector<json> traceOf(const fs::path& file, const std::string& event) {
    std::vector<json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j["event"] == event) out.push_back(j);
    }
    return out;
}

// Adds a traced run to the base fixture. The tests import a record, play a script, then compare
// the state dumps and trace events it left.
class GameFeelScriptTest : public RewardsRun {
  protected:
    // The default seed 4 is part of the tests: the raid and pay-out times they quote hold for that
    // seed, and most callers rely on it. The trace name is the same for each run, so a trace has
    // to be read before the next run, and the exact event counts below need each run to start the
    // file anew.
    RunResult playTraced(const std::string& script, const std::string& lang, int seed = 4) {
        return play(script, "instant", lang, "--trace " + path("trace.jsonl"), seed);
    }
    // Has to name the file that `playTraced` hands to `--trace`; with another name `traceOf` would
    // just find nothing.
    fs::path trace() const { return dir / "trace.jsonl"; }
};
}  // namespace

TEST_F(GameFeelScriptTest, EveryActionAnswersWithItsToastInBothLanguages) {
    struct Lang {
        const char* lang;
        // In the order the script brings the toasts up, since they are compared by index. The last
        // entry is only the start of its text.
        std::vector<std::string> texts;
    };
    const Lang langs[] = {
        {"en",
         {"Sign-in reward collected: +600 diamonds", "Offline earnings collected: +5280 gold, +52 diamonds",
          "Achievement claimed: +10 diamonds", "Research succeeded: Bed, 1 ready to build, next success rate 60%",
          "Crystal built on 1F", "Crystal upgraded to Lv 2: 17 gold, 1 diamonds a job",
          "Bed sold, refund +500 gold", "Floor 2F bought", "Uncle (Lv 3) joined the crew", "Book: Knowledge +1",
          "Box opened: 2 item(s)", "Screenshot saved: "}},
        {"zh",
         {"签到奖励已领取：+600钻石", "离线收益已领取：+5280金币，+52钻石", "成就奖励已领取：+10钻石",
          "研究成功：床，库存1台，下次成功率60%", "水晶已建在1F", "水晶升到2级：每次17金币、1钻石", "床已出售，退还+500金币",
          "买下了2F", "大叔（3级）加入了船员", "书籍：知识 +1", "打开了箱子：2件物品", "截图已保存："}},
    };
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        json record;
        // A missing or empty file makes this extraction throw, so the test can't go on with a null
        // record.
        std::ifstream(std::string(SB_TEST_DATA_DIR) + "/commands.json") >> record;
        // One hour away; the offline amounts in the table, 5280 gold and 52 diamonds, belong to
        // this hour.
        record["save_lastTime"] = kNowSeconds - 3600;
        import(record);
        // The `screenshot` command appended here raises no toast. The one expected last names a
        // `screenshot-20250304-` file, not `feel-after-en.png`, so it comes from `kFeelPlay`
        // itself.
        const RunResult r = playTraced(kFeelPlay + std::string("screenshot ") + shot(std::string("feel-after-") + l.lang + ".png") + "\n", l.lang);
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> texts;
        for (const json& t : traceOf(trace(), "toast")) texts.push_back(t["text"]);
        // Stops before the loop, which indexes both lists with the same `i`; on failure it prints
        // the texts that did appear.
        ASSERT_EQ(texts.size(), l.texts.size()) << json(texts).dump(1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The screenshot's file name carries the date and time.
            if (i + 1 == texts.size()) {
                // `rfind` with position 0 can only match at the very start, so 0 means the text
                // begins with the expected words and anything else gives `npos`.
                EXPECT_EQ(texts[i].rfind(l.texts[i], 0), 0u) << texts[i];
                EXPECT_NE(texts[i].find("screenshot-20250304-"), std::string::npos) << texts[i];
                EXPECT_EQ(texts[i].substr(texts[i].size() - 4), ".png");
            } else {
                EXPECT_EQ(texts[i], l.texts[i]);
            }
        }
    }
}

TEST_F(GameFeelScriptTest, ARaidShowsItsBannerGoesToFloorZeroOnATapAndEndsInAToast) {
    // With this seed and script raiders board at 60 s and are beaten at 64 s.
    struct Lang {
        const char* lang;
        // The text as seen from another floor, with the hint to tap at its end.
        const char* banner;
        const char* outcome;
    } langs[] = {{"en", "Raiders boarding 0F | Raiders aboard: 1, tap to go there", "Raiders repelled"},
                 {"zh", "敌人登船 0F | 敌人1名，点此前往0F", "击退了敌人"}};
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        json rec = newWorld();
        // 11520 s away is 3 h 12 min, so the offline panel is up at the start and the script has
        // to tap its button first.
        rec["save_lastTime"] = kNowSeconds - 11520;
        rec["sign_lastTime"] = "2025-03-04 01:00:00";
        import(rec);
        const std::string lang = l.lang;
        // The waits add up to the moments checked: 3 + 57.6 = 60.6 s, just after boarding; 1.2 s
        // more, 61.8 s, on floor 0 with the fight still on; 2.7 s more, 64.5 s, just after the
        // win. A changed wait shifts all the later dumps.
        const RunResult r = playTraced("wait 3\ntap OfflinePanel/button\nwait 57.6\nscreenshot " +
                                           shot("feel-raid-banner-" + lang + ".png") + "\nstate " + path("raid.json") +
                                           "\ntap raidBannerButton\nwait 1.2\nstate " + path("floor0.json") +
                                           "\nscreenshot " + shot("feel-raid-floor0-" + lang + ".png") +
                                           "\nwait 2.7\nscreenshot " + shot("feel-raid-end-" + lang + ".png") +
                                           "\nstate " + path("end.json") + "\n",
                                       l.lang);
        ASSERT_EQ(r.status, 0) << r.out;
        // These are const, and nlohmann's `operator[]` on a const object must not be given a key
        // it lacks. The keys therefore follow the dump's spelling exactly, `isFilght` included.
        const json raid = state("raid.json"), floor0 = state("floor0.json"), end = state("end.json");
        EXPECT_TRUE(raid["RandomEventAI"]["isFilght"].get<bool>());
        EXPECT_TRUE(raid["feel"]["raidBanner"]["shown"].get<bool>());
        EXPECT_TRUE(raid["feel"]["raidFlash"].get<bool>());
        EXPECT_EQ(raid["feel"]["raidBanner"]["text"], l.banner);
        // The view starts on floor 1, so reaching floor 0 in the next dump is the work of the tap
        // on the banner.
        EXPECT_EQ(raid["GameController"]["floor"], 1);
        EXPECT_EQ(floor0["GameController"]["floor"], 0);
        // On floor 0 the banner no longer asks for the tap.
        EXPECT_EQ(floor0["feel"]["raidBanner"]["text"].get<std::string>() + (lang == "en" ? ", tap to go there" : "，点此前往0F"),
                  l.banner);
        EXPECT_FALSE(end["RandomEventAI"]["isFilght"].get<bool>());
        EXPECT_FALSE(end["feel"]["raidBanner"]["shown"].get<bool>());
        EXPECT_FALSE(end["feel"]["raidFlash"].get<bool>());
        // Taken from the dump at 64.5 s, not from the trace, so toasts that came and went earlier
        // in the run don't count.
        ASSERT_EQ(end["feel"]["toasts"].size(), 1u);
        EXPECT_EQ(end["feel"]["toasts"][0]["text"], l.outcome);
        EXPECT_EQ(end["feel"]["toasts"][0]["kind"], "success");
        const auto banners = traceOf(trace(), "raidBanner");
        // One event for showing and one for hiding; the shorter text on floor 0 adds no third.
        ASSERT_EQ(banners.size(), 2u);
        EXPECT_TRUE(banners[0]["shown"].get<bool>());
        EXPECT_FALSE(banners[1]["shown"].get<bool>());
        EXPECT_TRUE(banners[1]["repelled"].get<bool>());
    }
}

TEST_F(GameFeelScriptTest, APayOutFliesToItsCounterAndLandsWithItsAmount) {
    // With this seed the crystal pays out 8 gold and a diamond at 147.2 s.
    import(newWorld());
    // Dumps at 147.5 s, 0.3 s after the pay-out, at 148.3 s, 0.2 s after the landing, and at 150.0
    // s, when the pulse has ended. The middle one has to fall within the pulse.
    const RunResult r = playTraced("wait 147.5\nscreenshot " + shot("feel-payout-flight.png") + "\nstate " +
                                       path("air.json") + "\nwait 0.8\nstate " + path("landing.json") + "\nwait 1.7\nstate " +
                                       path("s.json") + "\n",
                                   "en");
    ASSERT_EQ(r.status, 0) << r.out;
    // Every gold pay-out of the crystal lands on the gold counter with its own amount, in order.
    std::vector<int64_t> paid, landed;
    for (const json& w : traceOf(trace(), "finishWork"))
        if (w.contains("gold")) paid.push_back(w["gold"]);
    for (const json& g : traceOf(trace(), "gainLanded"))
        if (g["currency"] == "gold") landed.push_back(g["amount"]);
    // Without this, two empty lists would compare equal below, and `paid.back()` would have no
    // element to return.
    ASSERT_FALSE(paid.empty());
    // Holds only when no gold is still in the air as the run ends, near 150 s.
    EXPECT_EQ(landed, paid);
    const json air = state("air.json"), s = state("s.json");
    // In the air right after the pay-out, landed a moment later: the counter counts it.
    ASSERT_EQ(air["feel"]["inFlight"].size(), 2u);
    EXPECT_FALSE(air["feel"]["pulsing"]["gold"].get<bool>());
    // Landed at 148.1 s: its counter pulses.
    const json landing = state("landing.json");
    EXPECT_TRUE(landing["feel"]["inFlight"].empty());
    EXPECT_TRUE(landing["feel"]["pulsing"]["gold"].get<bool>());
    EXPECT_TRUE(landing["feel"]["pulsing"]["diamond"].get<bool>());
    EXPECT_FALSE(landing["feel"]["pulsing"]["iron"].get<bool>());
    EXPECT_EQ(air["feel"]["inFlight"][0]["currency"], "gold");
    // The gain in the air belongs to the last pay-out of the run, hence `back()`.
    EXPECT_EQ(air["feel"]["inFlight"][0]["amount"], paid.back());
    // `landed` counts arrivals, not amounts: with n pay-outs so far, n - 1 have landed while the
    // last is in flight.
    EXPECT_EQ(air["feel"]["landed"]["gold"], static_cast<int>(paid.size()) - 1);
    EXPECT_TRUE(s["feel"]["inFlight"].empty());
    EXPECT_FALSE(s["feel"]["pulsing"]["gold"].get<bool>()) << "the pulse is over";
    EXPECT_EQ(s["feel"]["landed"]["gold"], static_cast<int>(paid.size()));
    // The diamonds are compared with the number of gold pay-outs, because each of them brings a
    // diamond flight too.
    EXPECT_EQ(s["feel"]["landed"]["diamond"], static_cast<int>(paid.size()));
}

TEST_F(GameFeelScriptTest, TheOfflinePanelSaysHowLongThePlayerWasAwayAndWhenTheCapApplied) {
    // `away` is in seconds: 11520 = 3 × 3600 + 12 × 60. The hours are left out when zero (300
    // gives "5 min") but zero minutes are kept (86400 gives "24 h 0 min"), and only the full day
    // mentions the cap.
    struct Case {
        int32_t away;
        const char* lang;
        const char* line;
    } cases[] = {
        {11520, "en", "Away 3 h 12 min"},
        {11520, "zh", "离开了3小时12分钟"},
        {300, "en", "Away 5 min"},
        {86400, "en", "Away 24 h 0 min, earnings capped at 100000 gold"},
        {86400, "zh", "离开了24小时0分钟，收益已达上限100000金币"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.away) + c.lang);
        json rec = newWorld();
        rec["save_lastTime"] = kNowSeconds - c.away;
        rec["sign_lastTime"] = "2025-03-04 01:00:00";
        import(rec);
        // Both the time and the language are in the name, as 11520 and 86400 each come twice and
        // would overwrite their own pictures.
        const std::string name = "feel-offline-" + std::to_string(c.away) + "-" + c.lang + ".png";
        const RunResult r = play("wait 3\nstate " + path("s.json") + "\nscreenshot " + shot(name) + "\n", "instant", c.lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json");
        EXPECT_EQ(text(s, "OfflinePanel", "awayText"), c.line);
        // The Part's own lines stay as they were.
        EXPECT_NE(text(s, "OfflinePanel", "nowText"), "<none>");
    }
}

TEST_F(GameFeelScriptTest, AFailedResearchNamesTheNewSuccessRate) {
    // The crystal's research at 50 %: the seeds give one failure and one success between them.
    json rec = newWorld();
    rec["money"] = 5000;
    std::set<std::string> seen;
    // `seen` collects "en+", "en-", "zh+" and "zh-", so four entries mean full coverage and end
    // the search early. At most eight seeds are tried, each in both languages.
    for (int seed = 1; seed <= 8 && seen.size() < 4; ++seed) {
        for (const char* lang : {"en", "zh"}) {
            import(rec);
            // The record is imported again before each run, so the rate starts from 50 % each
            // time: a success lowers it to 40 %, a failure raises it to 60 %.
            const RunResult r =
                playTraced("wait 1\ntap buildButton\nwait 0.8\ntap BuildPanel/BuildItem0/researchButton\nwait 0.2\n", lang, seed);
            ASSERT_EQ(r.status, 0) << r.out;
            const auto commands = traceOf(trace(), "command");
            const auto toasts = traceOf(trace(), "toast");
            ASSERT_EQ(toasts.size(), 1u);
            ASSERT_FALSE(commands.empty());
            // The research is the last command of the script. Its own result picks the expected
            // text, so no seed is tied to an outcome here.
            const bool success = commands.back()["result"]["success"];
            const bool zh = std::string(lang) == "zh";
            const std::string expected = success ? (zh ? "研究成功：水晶，库存1台，下次成功率40%"
                                                       : "Research succeeded: Crystal, 1 ready to build, next success rate 40%")
                                                 : (zh ? "研究失败：水晶，下次成功率60%" : "Research failed: Crystal, next success rate 60%");
            EXPECT_EQ(toasts[0]["text"], expected);
            EXPECT_EQ(toasts[0]["kind"], success ? "success" : "failure");
            seen.insert(std::string(lang) + (success ? "+" : "-"));
        }
    }
    EXPECT_EQ(seen.size(), 4u) << "both outcomes in both languages";
}

TEST_F(GameFeelScriptTest, ABoxShakesAndOpensBeforeItsRewardListWhichStaysAsItWas) {
    json rec = newWorld();
    // Imported again for each button, so the second box is also bought from 200 diamonds.
    rec["diamond"] = 200;
    for (const char* button : {"image1_buyButton", "image2_buyButton"}) {
        SCOPED_TRACE(button);
        import(rec);
        const std::string b = button;
        // The first dump comes 0.2 s after the purchase, while the box is opening, and the second
        // 0.7 s after it, when the opening must be over.
        const RunResult r = playTraced("wait 1\ntap shopButton\nwait 0.6\ntap ShopManager/" + b + "\nwait 0.2\nstate " +
                                           path("opening.json") + "\nscreenshot " + shot("feel-box-" + b + ".png") +
                                           "\nwait 0.5\nstate " + path("open.json") + "\n",
                                       "en");
        ASSERT_EQ(r.status, 0) << r.out;
        const json opening = state("opening.json"), open = state("open.json");
        EXPECT_TRUE(opening["feel"]["boxOpening"].get<bool>());
        EXPECT_FALSE(open["feel"]["boxOpening"].get<bool>());
        // The list is the panel's own, shown under the opening from the start.
        EXPECT_TRUE(opening["ShopBagPanel"]["isShow"].get<bool>());
        const auto events = traceOf(trace(), "boxOpening");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["advanced"], b == "image2_buyButton");
    }
}

TEST_F(GameFeelScriptTest, ACrewMemberLevellingUpGetsAFlashWithTheNewLevel) {
    // 290 experience, 10 short of level 3: beating the raider of this seed's raid (at 64.2 s) gives 20.
    json rec = newWorld();
    rec["save_lastTime"] = kNowSeconds - 11520;
    rec["sign_lastTime"] = "2025-03-04 01:00:00";
    // 290 + 20 = 310 passes the 300 needed for level 3.
    rec["heroPoList"][0]["exp"] = 290;
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        import(rec);
        // 3 + 57.6 + 3.85 = 64.45 s, a quarter of a second after the win, while the flash is still
        // on screen.
        const RunResult r = playTraced("wait 3\ntap OfflinePanel/button\nwait 57.6\ntap raidBannerButton\nwait 3.85\nstate " +
                                           path("s.json") + "\nscreenshot " + shot(std::string("feel-level-up-") + lang + ".png") + "\n",
                                       lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto flashes = traceOf(trace(), "levelFlash");
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]["crew"], "crew0");
        EXPECT_EQ(flashes[0]["level"], 3);
        // The same "Lv 3" is expected in both languages.
        EXPECT_EQ(text(state("s.json"), "LevelFlashes", "levelFlash0/text"), "Lv 3");
    }
}

TEST_F(GameFeelScriptTest, ACrewMemberKnockedOutShowsOnTheBannerAndInTheOutcome) {
    // Forty raids beaten: this seed's raid at 60 s is six strong raiders, who knock the one crew member out
    // (more than once: it counts once) and leave after their time aboard, at 180 s.
    json rec = newWorld();
    rec["save_lastTime"] = kNowSeconds - 11520;
    rec["sign_lastTime"] = "2025-03-04 01:00:00";
    rec["AchiDataPo"]["defense_success_count"] = 40;
    struct Lang {
        const char* lang;
        const char* banner;
        const char* outcome;
    } langs[] = {{"en", "Raiders boarding 0F | Raiders aboard: 6, Crew knocked out: 1, tap to go there",
                  "The raiders left, 1 crew knocked out"},
                 {"zh", "敌人登船 0F | 敌人6名，倒下的船员1名，点此前往0F", "敌人撤走了，1名船员倒下"}};
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        import(rec);
        const std::string lang = l.lang;
        // The banner is never tapped, so the view stays off floor 0 and the tap hint belongs in
        // the expected text. The dumps fall at 3 + 61 = 64 s, with the crew member down, and 116.1
        // s later at 180.1 s, just after the raiders leave.
        const RunResult r = playTraced("wait 3\ntap OfflinePanel/button\nwait 61\nstate " + path("ko.json") + "\nscreenshot " +
                                           shot("feel-raid-knocked-out-" + lang + ".png") + "\nwait 116.1\nstate " +
                                           path("left.json") + "\nscreenshot " + shot("feel-raid-left-" + lang + ".png") + "\n",
                                       l.lang);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(state("ko.json")["feel"]["raidBanner"]["text"], l.banner);
        const json left = state("left.json");
        EXPECT_FALSE(left["feel"]["raidBanner"]["shown"].get<bool>());
        ASSERT_EQ(left["feel"]["toasts"].size(), 1u);
        EXPECT_EQ(left["feel"]["toasts"][0]["text"], l.outcome);
        EXPECT_EQ(left["feel"]["toasts"][0]["kind"], "failure");
        const auto banners = traceOf(trace(), "raidBanner");
        ASSERT_EQ(banners.size(), 2u);
        EXPECT_EQ(banners[1]["knockedOut"], 1);
        EXPECT_FALSE(banners[1]["repelled"].get<bool>());
    }
}

TEST_F(GameFeelScriptTest, AMachineMovedToAnotherFloorSaysWhere) {
    json rec = newWorld();
    // Gives the ship a floor 2 to move the crystal to.
    rec["boatMaxFloor"] = 3;
    const std::pair<const char*, const char*> langs[] = {{"en", "Crystal moved to 2F"}, {"zh", "水晶已移到2F"}};
    for (const auto& [lang, line] : langs) {
        SCOPED_TRACE(lang);
        import(rec);
        const RunResult r = playTraced("wait 1\ntapon machine1_0\nwait 1\ntap UpPanel/moveButton\nwait 0.6\ntap floorButton2\n"
                                       "wait 1.5\ntap PreviewBuildButtons/ok\nwait 0.3\nscreenshot " +
                                           shot(std::string("feel-moved-") + lang + ".png") + "\n",
                                       lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto toasts = traceOf(trace(), "toast");
        // Picking the machine up and changing floors bring no toast; the only one is for the
        // finished move.
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0]["text"], line);
        // The key stays the same whatever the language, unlike the text.
        EXPECT_EQ(toasts[0]["key"], "feel_move");
    }
}
