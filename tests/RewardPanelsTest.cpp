// The daily welcome and the achievement list, through the real program: the story tip and the sign-in of
// a new game, sign-ins on crafted records across days, offline earnings for crafted times away, the
// doubled rewards through the advert service, and the achievement rows, with their texts in both
// languages and a screenshot of each panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptedRun.h"
#include "core/DataUtils.h"
#include "platform/DateTime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kNow = "2025-03-04 05:06:07";
// Two upward drags over the achievement list bring its last rows into view.
constexpr const char* kScrollDown = "drag 640 150 640 520\nwait 0.2\ndrag 640 150 640 520\nwait 0.2\n";

int32_t secondsAt(const std::string& when) {
    return DataUtils::date2Second(*DateTime::parse(when));
}

// A new game's world (one crew member with 100 experience, a crystal generator and a bed at level 1)
// that has already been told its story.
json newWorld() {
    return json::parse(R"({
      "playerName": "Tester", "isFirst": 1, "money": 1000, "boatMaxFloor": 2,
      "buildPoList": [
        {"machineType": 0, "floor": 1, "level": 1, "position": {"x": -103.30056, "y": -152.4, "z": 13.630946}},
        {"machineType": 2, "floor": 1, "level": 1, "position": {"x": -89.88232, "y": -152.4, "z": 11.787356}}],
      "heroPoList": [{"prefabIdx": 0, "defIdx": 0, "materialDefIdx": 2, "exp": 100, "curBa": 107, "curBb": 102}]
    })");
}

// The same world, signed in earlier today: only the offline check is left.
json signedToday(int32_t secondsAway) {
    json r = newWorld();
    r["sign_times"] = 3;
    r["sign_lastTime"] = "2025-03-04 01:00:00";
    r["save_lastTime"] = secondsAt(kNow) - secondsAway;
    return r;
}

class RewardPanelsTest : public ScriptedRun {
  protected:
    // A fresh data directory holding `record` (none: a new game).
    void fresh(const json* record = nullptr) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        if (!record) return;
        std::ofstream(dir / "record.json") << record->dump();
        const RunResult r = runStarboat("save import " + (dir / "record.json").string() + " --restamp --data-dir " +
                                        (dir / "data").string() + " --device-id script-device");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    RunResult play(const std::string& script, const std::string& extra = "", const std::string& now = kNow) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        return runStarboat("--headless --seed 4 --now \"" + now + "\" --data-dir " + (dir / "data").string() +
                               " --device-id script-device " + extra + " --script " + file.string(),
                           true);
    }
    std::string st(const std::string& name) const { return "state " + (dir / name).string() + "\n"; }
    std::string shot(const std::string& name) const { return "screenshot " + (shots / name).string() + "\n"; }
    static std::string text(const json& s, const std::string& path) {
        const std::string panel = path.substr(0, path.find('/'));
        const auto& texts = s[panel]["texts"];
        return texts.contains(path) ? texts[path].get<std::string>() : "<none: " + path + ">";
    }
    static int32_t achi(const json& s, int type) {
        for (const auto& a : s["saveDataPo"]["AchiPoList"])
            if (a["achiType"] == type) return a["dataCount"];
        return 0;
    }
    static bool shown(const json& s, const std::string& panel) {
        return s[panel]["active"].get<bool>() && s[panel]["isShow"].get<bool>();
    }
};
}  // namespace

// A new game tells its story, then offers x200 (tomorrow x400); the doubled collection through a
// completed advert gives 400 diamonds, the plain one 200. A never-saved record has no time away.
TEST_F(RewardPanelsTest, ANewGameShowsTheStoryThenTheSignInAndCollects) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        fresh();
        const bool zh = std::string(lang) == "zh";
        const std::string collect = zh ? "tap SignPanel/button\n" : "tap SignPanel/adButton\n";
        const RunResult r = play("wait 1.7\n" + st("tip.json") + shot(std::string("story-") + lang + ".png") +
                                     "tap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 2\n" + st("sign.json") +
                                     shot(std::string("sign-") + lang + ".png") + collect + "wait 2.5\n" +
                                     st("after.json"),
                                 std::string("--ads instant --lang ") + lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json tip = state("tip.json");
        EXPECT_EQ(text(tip, "MsgBoxUI/tipBox1/tipBox1_contentText"),
                  zh ? "阿尔法星球遭受了灭顶之灾。你驾驶这飞船，带着小白逃了出来，决定去100万光年外的半人马星球上投靠亲戚！"
                     : "Planet Alpha suffered a catastrophe. You drove this spaceship, escaped with Xiaobai, and "
                       "decided to go to the centaur planet 1 million light-years away to seek refuge with relatives!");
        // The sign-in waits while the story tip is open.
        EXPECT_EQ(tip["SignPanel"]["signStatus"], 0);
        EXPECT_EQ(tip["saveDataPo"]["isFirst"], 1);

        const json sign = state("sign.json");
        EXPECT_EQ(sign["SignPanel"]["signStatus"], 1);
        EXPECT_TRUE(shown(sign, "SignPanel"));
        EXPECT_EQ(text(sign, "SignPanel/up/up_title"), zh ? "签到" : "Sign");
        EXPECT_EQ(text(sign, "SignPanel/nowText"), "您已连续签到0天");
        EXPECT_EQ(text(sign, "SignPanel/priceText"), "x200");
        EXPECT_EQ(text(sign, "SignPanel/nextPriceText"), "x400");
        EXPECT_EQ(text(sign, "SignPanel/button/button_text"), "获取");
        EXPECT_EQ(text(sign, "SignPanel/adButton/adButton_text"), "获取双倍");
        EXPECT_EQ(text(sign, "SignPanel/nextText"), "明日签到将获取");

        const json after = state("after.json");
        EXPECT_EQ(after["saveDataPo"]["diamond"], zh ? 200 : 400);
        EXPECT_EQ(after["saveDataPo"]["sign_times"], 1);
        EXPECT_EQ(after["saveDataPo"]["sign_lastTime"].get<std::string>().substr(0, 10), "2025-03-04");
        EXPECT_EQ(achi(after, 9), 1);       // SignTimes
        EXPECT_EQ(achi(after, 11), zh ? 0 : 1);  // WatchADs
        EXPECT_EQ(after["SignPanel"]["signStatus"], 2);
        EXPECT_FALSE(after["SignPanel"]["active"].get<bool>());
        // A record never saved before has no time away: no six years of earnings.
        EXPECT_EQ(after["OfflinePanel"]["offlineStatus"], 2);
        EXPECT_FALSE(after["OfflinePanel"]["active"].get<bool>());
    }
}

// The new-day test on crafted records: today's reward (k * 100 + 100) * 2 and tomorrow's, and whether the
// panel opens at all.
TEST_F(RewardPanelsTest, SignInAcrossDays) {
    struct Case {
        const char* what;
        int32_t k;
        const char* last;
        const char* now;
        bool offered;
        int32_t today, tomorrow;
    } cases[] = {
        {"the fifth sign-in", 4, "2025-03-03 10:00:00", kNow, true, 1000, 1200},
        {"23:59 then 00:01", 1, "2025-03-03 23:59:00", "2025-03-04 00:01:00", true, 400, 600},
        {"later the same day", 1, "2025-03-04 00:01:00", "2025-03-04 23:30:00", false, 0, 0},
        {"days skipped keep the count", 2, "2025-02-11 08:00:00", kNow, true, 600, 800},
        {"the clock set back", 2, "2025-03-10 08:00:00", kNow, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json rec = newWorld();
        rec["sign_times"] = c.k;
        rec["sign_lastTime"] = c.last;
        fresh(&rec);
        const RunResult r = play("wait 2\n" + st("s.json") + (c.offered ? "tap SignPanel/button\nwait 1\n" : "") +
                                     st("after.json"),
                                 "--lang en", c.now);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json"), after = state("after.json");
        if (!c.offered) {
            EXPECT_EQ(s["SignPanel"]["signStatus"], 2);
            EXPECT_FALSE(s["SignPanel"]["active"].get<bool>());
            EXPECT_EQ(after["saveDataPo"]["sign_times"], c.k);
            continue;
        }
        EXPECT_EQ(s["SignPanel"]["signStatus"], 1);
        EXPECT_EQ(text(s, "SignPanel/priceText"), "x" + std::to_string(c.today));
        EXPECT_EQ(text(s, "SignPanel/nextPriceText"), "x" + std::to_string(c.tomorrow));
        EXPECT_EQ(text(s, "SignPanel/nowText"), "您已连续签到" + std::to_string(c.k) + "天");
        EXPECT_EQ(after["saveDataPo"]["diamond"], c.today);
        EXPECT_EQ(after["saveDataPo"]["sign_times"], c.k + 1);
        EXPECT_EQ(after["saveDataPo"]["sign_lastTime"].get<std::string>().substr(0, 10),
                  std::string(c.now).substr(0, 10));
    }
}

// The fifth sign-in doubled by a completed advert; a skipped advert gives nothing and leaves the offer;
// without an advert the not-ready tip. Closing gives nothing and the next start of the day offers again.
TEST_F(RewardPanelsTest, TheDoubleButtonGoesThroughTheAdvertService) {
    json rec = newWorld();
    rec["sign_times"] = 4;
    rec["sign_lastTime"] = "2025-03-03 10:00:00";
    struct Case {
        const char* mode;
        int32_t diamonds;
        int32_t status;
    } cases[] = {{"instant", 2000, 2}, {"skip", 0, 1}, {"fail", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fresh(&rec);
        const RunResult r = play("wait 3\ntap SignPanel/adButton\nwait 1.5\n" + st("s.json"),
                                 std::string("--lang en --ads ") + c.mode);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json");
        EXPECT_EQ(s["saveDataPo"]["diamond"], c.diamonds);
        EXPECT_EQ(s["SignPanel"]["signStatus"], c.status);
        if (std::string(c.mode) == "fail") {
            EXPECT_EQ(text(s, "MsgBoxUI/tipBox1/tipBox1_contentText"), "The ad is not ready");
        }
        if (std::string(c.mode) == "skip") {
            EXPECT_TRUE(shown(s, "SignPanel"));
        }
    }

    fresh(&rec);
    ASSERT_EQ(play("wait 2.5\ntap SignPanel/up/CloseButton\nwait 1\n" + st("closed.json"), "--lang en").status, 0);
    const json closed = state("closed.json");
    EXPECT_EQ(closed["SignPanel"]["signStatus"], 2);
    EXPECT_EQ(closed["saveDataPo"]["sign_times"], 4);
    EXPECT_EQ(closed["saveDataPo"]["diamond"], 0);
    ASSERT_EQ(play("wait 2.5\n" + st("again.json"), "--lang en", "2025-03-04 18:00:00").status, 0);
    EXPECT_EQ(state("again.json")["SignPanel"]["signStatus"], 1);
}

// A run that goes on past midnight offers no second sign-in.
TEST_F(RewardPanelsTest, NoSecondSignInWithinARunPastMidnight) {
    json rec = newWorld();
    rec["sign_times"] = 1;
    rec["sign_lastTime"] = "2025-03-04 08:00:00";
    fresh(&rec);
    ASSERT_EQ(play("wait 30\n" + st("s.json"), "--lang en", "2025-03-04 23:59:45").status, 0);
    const json s = state("s.json");
    EXPECT_EQ(s["SignPanel"]["signStatus"], 2);
    EXPECT_FALSE(s["SignPanel"]["active"].get<bool>());
    EXPECT_EQ(s["saveDataPo"]["sign_times"], 1);
}

// The offer for a time away: the threshold, the new-game world one hour and one day away, and the
// description exactly as shown.
TEST_F(RewardPanelsTest, OfflineEarningsForTheTimeAway) {
    struct Case {
        int32_t away;
        bool offered;
        int32_t gold, diamonds, iron;
        int items;
    } cases[] = {
        {239, false, 0, 0, 0, 0},
        {240, true, 352, 2, 0, 0},
        {3600, true, 5280, 52, 0, 0},
        {86400, true, 100000, 1000, 0, 19},
        {-3600, false, 0, 0, 0, 0},  // the clock set back before the last save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        const json rec = signedToday(c.away);
        fresh(&rec);
        const RunResult r = play("wait 2.5\n" + st("s.json") + (c.offered ? "tap OfflinePanel/button\nwait 1\n" : "") +
                                     st("after.json"),
                                 "--lang en");
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json"), after = state("after.json");
        if (!c.offered) {
            EXPECT_EQ(s["OfflinePanel"]["offlineStatus"], 2);
            EXPECT_FALSE(s["OfflinePanel"]["active"].get<bool>());
            continue;
        }
        EXPECT_EQ(s["OfflinePanel"]["offlineStatus"], 1);
        EXPECT_EQ(s["OfflinePanel"]["offlineSecond"], c.away);
        EXPECT_TRUE(shown(s, "OfflinePanel"));
        // Amounts and the item count are doubled for VIP, the drawn list is not.
        EXPECT_EQ(s["OfflinePanel"]["benMoney"], c.gold);
        EXPECT_EQ(s["OfflinePanel"]["benDiamond"], c.diamonds);
        EXPECT_EQ(s["OfflinePanel"]["benCount"], 2 * c.items);
        EXPECT_EQ(s["OfflinePanel"]["benList"], c.items);
        const std::string desc = text(s, "OfflinePanel/descLabel");
        const std::string head = "<color=yellow>" + std::to_string(c.gold) + "Gold</color>，<color=#00FFFF>" +
                                 std::to_string(c.diamonds) + "Diamond</color>，<color=#gray>" +
                                 std::to_string(c.iron) + "Iron</color>，";
        EXPECT_EQ(desc.substr(0, head.size()), head);
        const std::string names = desc.substr(std::min(desc.size(), head.size()));
        EXPECT_EQ(names.empty() ? 0 : std::count(names.begin(), names.end(), ',') + 1, c.items) << names;
        EXPECT_EQ(after["saveDataPo"]["money"], 1000 + c.gold);
        EXPECT_EQ(after["saveDataPo"]["diamond"], c.diamonds);
        EXPECT_EQ(after["saveDataPo"]["bagItemPoList"].size(), static_cast<std::size_t>(c.items));
        EXPECT_EQ(achi(after, 10), 1);  // GetOfflineTimes
        EXPECT_FALSE(after["OfflinePanel"]["active"].get<bool>());
    }
}

// The offer never comes up over a panel the player has opened: one opened just after the sign-in was
// collected, before the offer's next check, makes the offer wait until it is closed; then the offer shows
// and takes the taps.
TEST_F(RewardPanelsTest, TheOfflineOfferWaitsForAnOpenPanelToClose) {
    json rec = newWorld();
    rec["sign_lastTime"] = "2025-03-03 20:00:00";
    rec["save_lastTime"] = secondsAt(kNow) - 3600;
    fresh(&rec);
    const RunResult r = play("wait 1.7\ntap SignPanel/button\ntap settingButton\nwait 3\n" + st("open.json") +
                                 "tap SetttingUI/langButtonEn\ntap SetttingUI/up/CloseButton\nwait 2\n" +
                                 st("closed.json") + "tap OfflinePanel/button\nwait 1\n" + st("after.json"),
                             "--lang en");
    ASSERT_EQ(r.status, 0) << r.out;
    const json open = state("open.json"), closed = state("closed.json"), after = state("after.json");
    EXPECT_EQ(open["SignPanel"]["signStatus"], 2);
    EXPECT_EQ(open["OfflinePanel"]["offlineStatus"], 0);
    EXPECT_FALSE(shown(open, "OfflinePanel"));
    EXPECT_EQ(open["GameController"]["openStack"], json::array({"SetttingUI"}));
    EXPECT_EQ(closed["OfflinePanel"]["offlineStatus"], 1);
    EXPECT_TRUE(shown(closed, "OfflinePanel"));
    EXPECT_EQ(after["saveDataPo"]["money"], 1000 + 5280);
}

// c = 40 with an iron furnace, eight hours away: the tier caps, doubled; 20 items, not doubled.
TEST_F(RewardPanelsTest, AFurnaceBringsIronAndTheTierCapsTheOffer) {
    json rec = signedToday(8 * 3600);
    rec["buildPoList"][0]["level"] = 20;
    rec["buildPoList"][1]["machineType"] = 1;  // the bed becomes an iron furnace
    rec["buildPoList"][1]["level"] = 20;
    rec["heroPoList"][0]["exp"] = 0;
    fresh(&rec);
    ASSERT_EQ(play("wait 2.5\ntap OfflinePanel/button\nwait 1\n" + st("after.json"), "--lang en").status, 0);
    const json after = state("after.json");
    EXPECT_EQ(after["saveDataPo"]["money"], 1000 + 100000);
    EXPECT_EQ(after["saveDataPo"]["iron"], 4000);
    EXPECT_EQ(after["saveDataPo"]["diamond"], 1000);
    EXPECT_EQ(after["saveDataPo"]["bagItemPoList"].size(), 20u);
}

// Closing with the header button collects the single offer once; a completed advert pays twice over, a
// skipped one nothing (the offer stays and the collect button still works), a failed service shows the
// not-ready tip.
TEST_F(RewardPanelsTest, OfflineCloseCollectsOnceAndTheAdvertPaysTwiceOver) {
    const json rec = signedToday(86400);
    fresh(&rec);
    ASSERT_EQ(play("wait 2.5\ntap OfflinePanel/up/CloseButton\nwait 1\n" + st("closed.json") + "wait 3\n" +
                       st("later.json"),
                   "--lang en")
                  .status,
              0);
    for (const char* f : {"closed.json", "later.json"}) {
        const json s = state(f);
        EXPECT_EQ(s["saveDataPo"]["money"], 101000) << f;
        EXPECT_EQ(s["saveDataPo"]["bagItemPoList"].size(), 19u) << f;
        EXPECT_EQ(achi(s, 10), 1) << f;
        EXPECT_FALSE(s["OfflinePanel"]["active"].get<bool>()) << f;
    }

    struct Case {
        const char* mode;
        int32_t gold, diamonds;
        std::size_t items;
        bool stillOpen;
    } cases[] = {{"instant", 200000, 2000, 38, false}, {"skip", 0, 0, 0, true}, {"fail", 0, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fresh(&rec);
        const RunResult r = play("wait 3\ntap OfflinePanel/adButton\nwait 1.5\n" + st("s.json"),
                                 std::string("--lang en --ads ") + c.mode);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json");
        EXPECT_EQ(s["saveDataPo"]["money"], 1000 + c.gold);
        EXPECT_EQ(s["saveDataPo"]["diamond"], c.diamonds);
        EXPECT_EQ(s["saveDataPo"]["bagItemPoList"].size(), c.items);
        EXPECT_EQ(s["OfflinePanel"]["active"].get<bool>(), c.stillOpen);
        if (std::string(c.mode) == "fail") {
            EXPECT_EQ(text(s, "MsgBoxUI/tipBox1/tipBox1_contentText"), "The ad is not ready");
        }
    }
    // After a skipped advert the plain collection still pays.
    fresh(&rec);
    ASSERT_EQ(play("wait 3\ntap OfflinePanel/adButton\nwait 1.5\ntap OfflinePanel/button\nwait 1\n" + st("s.json"),
                   "--lang en --ads skip")
                  .status,
              0);
    EXPECT_EQ(state("s.json")["saveDataPo"]["money"], 101000);
}

// A record saved an hour ago on a new day: the sign-in is collected first (which saves), and the offline
// panel still opens with the hour's earnings. Texts and screenshots in both languages.
TEST_F(RewardPanelsTest, TheOfflineOfferFollowsACollectedSignIn) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const bool zh = std::string(lang) == "zh";
        json rec = newWorld();
        rec["sign_lastTime"] = "2025-03-03 20:00:00";
        rec["save_lastTime"] = secondsAt(kNow) - 3600;
        fresh(&rec);
        const RunResult r = play("wait 2\n" + shot(std::string("sign-day-") + lang + ".png") +
                                     "tap SignPanel/button\nwait 2.5\n" + st("s.json") +
                                     shot(std::string("offline-") + lang + ".png") +
                                     "tap OfflinePanel/button\nwait 1\n" + st("after.json"),
                                 std::string("--lang ") + lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("s.json");
        EXPECT_EQ(s["OfflinePanel"]["offlineStatus"], 1);
        EXPECT_EQ(s["OfflinePanel"]["offlineSecond"], 3600);
        EXPECT_EQ(text(s, "OfflinePanel/up/up_title"), zh ? "离线收益" : "Offline revenue");
        EXPECT_EQ(text(s, "OfflinePanel/nowText"), zh ? "您的离线收益为" : "Your offline earnings are");
        EXPECT_EQ(text(s, "OfflinePanel/descLabel"),
                  zh ? "<color=yellow>5280金币</color>，<color=#00FFFF>52钻石</color>，<color=#gray>0铁矿</color>，"
                     : "<color=yellow>5280Gold</color>，<color=#00FFFF>52Diamond</color>，<color=#gray>0Iron</color>，");
        EXPECT_EQ(text(s, "OfflinePanel/button/button_text"), zh ? "获取" : "Obtain");
        EXPECT_EQ(text(s, "OfflinePanel/adButton/adButton_text"), zh ? "获取双倍" : "Obtain x2");
        const json after = state("after.json");
        EXPECT_EQ(after["saveDataPo"]["money"], 1000 + 5280);
        EXPECT_EQ(after["saveDataPo"]["diamond"], 200 + 52);
    }
}

// The achievement rows after the first sign-in: twelve rows in definition order, the sign-in row claimable
// at 1/1, then 1/2 with "(1)"; a row below its target does not react; the advert claim gives 50.
TEST_F(RewardPanelsTest, AchievementRowsAfterTheFirstSignIn) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const bool zh = std::string(lang) == "zh";
        json rec = newWorld();
        fresh(&rec);
        const RunResult r =
            play("wait 2\ntap SignPanel/button\nwait 1\ntap achiButton\nwait 1.2\n" + st("open.json") +
                     shot(std::string("achi-") + lang + ".png") + kScrollDown + shot(std::string("achi-end-") + lang + ".png") +
                     "tap AchiPanel/AchiItem9/getButton\nwait 1.2\n" +
                     st("claimed.json") + "tap AchiPanel/up/CloseButton\nwait 1\ntap achiButton\nwait 1.2\n" +
                     st("again.json"),
                 std::string("--ads instant --lang ") + lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json open = state("open.json");
        EXPECT_TRUE(shown(open, "AchiPanel"));
        EXPECT_EQ(text(open, "AchiPanel/up/up_title"), zh ? "成就" : "Achievement");
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(text(open, "AchiPanel/scrollView/scrollView_viewport/content/AchiItem" + std::to_string(i) +
                                     "/priceText"),
                      "10")
                << i;
        const std::string row9 = "AchiPanel/scrollView/scrollView_viewport/content/AchiItem9/";
        EXPECT_EQ(text(open, row9 + "descText"), zh ? "签到1次(0)" : "Check in 1 times(0)");
        EXPECT_EQ(text(open, row9 + "barBgImage/barBgImage_text"), "1/1");
        EXPECT_EQ(text(open, row9 + "getButton/getButton_text"), zh ? "获取" : "Obtain");
        EXPECT_EQ(text(open, row9 + "aDButton/aDButton_text"), zh ? "5倍获取" : "Obtain x5");
        // Every definition has its record from the first opening.
        EXPECT_EQ(open["saveDataPo"]["AchiPoList"].size(), 12u);
        const std::string row1 = "AchiPanel/scrollView/scrollView_viewport/content/AchiItem1/";
        EXPECT_EQ(text(open, row1 + "descText"), zh ? "获得200钻石(0)" : "Get 200 diamonds(0)");
        EXPECT_EQ(text(open, row1 + "barBgImage/barBgImage_text"), "1/200");

        const json claimed = state("claimed.json");
        EXPECT_EQ(claimed["saveDataPo"]["diamond"], 200 + 10);
        EXPECT_EQ(text(claimed, row9 + "descText"), zh ? "签到2次(1)" : "Check in 2 times(1)");
        EXPECT_EQ(text(claimed, row9 + "barBgImage/barBgImage_text"), "1/2");
        const json again = state("again.json");
        EXPECT_EQ(text(again, row9 + "barBgImage/barBgImage_text"), "1/2");
        EXPECT_EQ(text(again, row1 + "barBgImage/barBgImage_text"), "2/200");
    }

    // Below the target the claim buttons do not react; at it, the advert claim gives 50 diamonds and
    // counts one advert and one diamond gain.
    json rec = newWorld();
    rec["sign_lastTime"] = "2025-03-04 01:00:00";
    rec["AchiPoList"] = json::parse(R"([{"achiType": 11, "gainCount": 0, "dataCount": 3}])");
    fresh(&rec);
    EXPECT_EQ(play("wait 2\ntap achiButton\nwait 1.2\ntap AchiPanel/AchiItem0/getButton\n", "--lang en").status, 3);
    fresh(&rec);
    const RunResult r = play("wait 3\ntap achiButton\nwait 1.2\n" + std::string(kScrollDown) + "tap AchiPanel/AchiItem11/aDButton\nwait 1.5\n" +
                                 st("ad.json"),
                             "--lang en --ads instant");
    ASSERT_EQ(r.status, 0) << r.out;
    const json ad = state("ad.json");
    EXPECT_EQ(ad["saveDataPo"]["diamond"], 50);
    EXPECT_EQ(achi(ad, 11), 4);  // the advert watched
    EXPECT_EQ(achi(ad, 1), 1);   // one diamond gain
    EXPECT_EQ(text(ad, "AchiPanel/scrollView/scrollView_viewport/content/AchiItem11/barBgImage/barBgImage_text"),
              "4/5");
}
