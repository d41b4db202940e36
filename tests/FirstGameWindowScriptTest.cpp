// A first game played in a window under Xvfb, in both languages, as a new player meets it: the welcome and
// its sign-in, the guide's card on the crew's floor, then on the crystal, an unaffordable price in red, the
// guide at research, every action's toast, a gain flying to its counter, a raid's banner and the toast with
// its outcome, and the whole ship with crew on several floors; the guide turned off stays off after a
// restart. Each step leaves its screenshot in SB_SCREENSHOT_DIR as feel-first-game-<step>-<lang>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "FeelPlay.h"
#include "RewardsRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool hasCjk(const std::string& s) {
    // Every CJK ideograph and full-width sign is three bytes in UTF-8, led by 0xE3 to 0xE9 or 0xEF.
    for (unsigned char c : s)
        if (c >= 0xE3 && c <= 0xEF) return true;
    return false;
}

class FirstGameWindowScriptTest : public RewardsRun {
  protected:
    // Plays `script` in a window on a virtual display of the layout's size.
    RunResult window(const std::string& script, const std::string& lang, int seed) {
        const auto file = dir / "script.txt";
        std::ofstream(file) << script;
        return runCommand("xvfb-run -a -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy " +
                          std::string(SB_STARBOAT_EXE) + " --seed " + std::to_string(seed) + " --now \"" + kNow +
                          "\" " + common() + " --ads instant --lang " + lang + " --trace " + path("trace.jsonl") +
                          " --script " + file.string() + " 2>&1");
    }
    // The trace lines of one event from every run so far.
    std::vector<json> events(const std::string& event) const {
        std::vector<json> out;
        for (const json& j : trace_)
            if (j["event"] == event) out.push_back(j);
        return out;
    }
    // Keeps the last run's trace with the others; its lines of `event`.
    std::vector<json> keepTrace(const std::string& event = "") {
        std::vector<json> mine;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            trace_.push_back(json::parse(line));
            if (trace_.back()["event"] == event) mine.push_back(trace_.back());
        }
        fs::remove(dir / "trace.jsonl");
        return mine;
    }
    // The stored record with `patch` over it, imported back.
    void patchRecord(const json& patch) {
        json rec = exported();
        for (const auto& [key, value] : patch.items()) rec[key] = value;
        import(rec);
    }
    std::string shotOf(const std::string& step, const std::string& lang) const {
        return shot("feel-first-game-" + step + "-" + lang + ".png");
    }
    std::vector<json> trace_;
};
}  // namespace

TEST_F(FirstGameWindowScriptTest, AFirstGameShowsEveryAnswerTheGuideARaidAndTheWholeShipInBothLanguages) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the X and D-Bus libraries SDL loads for a real window keep allocations to the
    // process's end, which the leak checker reports as the game's, and minutes of play in a window run
    // too slowly to keep the script's timing; the headless scripted runs of the same steps run there.
    GTEST_SKIP() << "a real window's minutes of play are left to the normal build";
#endif
    struct Lang {
        const char* lang;
        const char* need;       // the red price's hover line, the floor at 4000 with 950 gold
        const char* banner;     // the raid banner's first words
        const char* repelled;   // the raid's outcome
        const char* research;   // the guide's card at research
    } langs[] = {
        {"en", "need 3050 more gold", "Raiders boarding 0F", "Raiders repelled", "Tap Build below to research a new machine."},
        {"zh", "还差3050金币", "敌人登船 0F", "击退了敌人", "点下方的\"建造\"，研究一台新机器。"},
    };
    for (const Lang& l : langs) {
        SCOPED_TRACE(l.lang);
        const std::string lang = l.lang;
        fs::remove_all(dir);
        fs::create_directories(dir);
        trace_.clear();

        // 1. A new game: the story, the sign-in's diamonds flying to their counter, the guide on the crew's
        // floor and then on the crystal, its upgrade, and a floor the wallet cannot pay for.
        RunResult r = window("wait 1.7\ntap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 0.3\nstate " + path("crew.json") +
                                 "\nscreenshot " + shotOf("guide-crew", lang) + "\nwait 1.7\ntap SignPanel/button\nwait 0.5\nstate " +
                                 path("gain.json") + "\nscreenshot " + shotOf("gain", lang) + "\nwait 2\ntap floorButton0\nwait 1\ntap floorButton1\nwait 1\nstate " +
                                 path("crystal.json") + "\nscreenshot " + shotOf("guide-crystal", lang) +
                                 "\ntapon machine1_0\nwait 0.6\ntap UpPanel/upButton\nwait 0.5\nscreenshot " + shotOf("upgrade", lang) +
                                 "\ntap UpPanel/up/CloseButton\nwait 0.8\ntap boatButton\nwait 0.6\nhover BoatShopPanel/descLabel1\nwait 0.7\nstate " +
                                 path("price.json") + "\nscreenshot " + shotOf("red-price", lang) + "\nkey Escape\nwait 0.6\n",
                             lang, 4);
        ASSERT_EQ(r.status, 0) << r.out;
        keepTrace();
        const json gain = state("gain.json");
        ASSERT_FALSE(gain["feel"]["inFlight"].empty());
        EXPECT_EQ(gain["feel"]["inFlight"][0]["currency"], "diamond");
        EXPECT_EQ(state("crew.json")["playAids"]["guide"]["step"], "crew");
        EXPECT_TRUE(state("crew.json")["playAids"]["guide"]["card"]);
        const json crystal = state("crystal.json");
        EXPECT_EQ(crystal["playAids"]["guide"]["step"], "crystal");
        EXPECT_TRUE(crystal["playAids"]["guide"]["card"]);
        EXPECT_TRUE(crystal["playAids"]["guide"]["pulse"]);
        // The pulse stands over the crystal. In a window the pulse follows the machine a frame behind as the
        // camera settles, so it is held to lie within its own box (130 px across) of the machine's point;
        // PlayAidsTest holds the exact place headless.
        for (const json& t : crystal["tappable"])
            if (t["name"] == "machine1_0") {
                EXPECT_NEAR(crystal["playAids"]["guide"]["pulseAt"][0].get<double>(), t["screen"][0].get<double>(), 48);
                EXPECT_NEAR(crystal["playAids"]["guide"]["pulseAt"][1].get<double>(), t["screen"][1].get<double>(), 48);
            }
        const json price = state("price.json");
        ASSERT_EQ(price["playAids"]["shortPrices"].size(), 1u) << price["playAids"].dump();
        EXPECT_EQ(price["playAids"]["shortPrices"][0]["label"], "BoatShopPanel/descLabel1");
        EXPECT_TRUE(price["playAids"]["shortPrices"][0]["red"]);
        EXPECT_EQ(price["playAids"]["shortPrices"][0]["need"], l.need);

        // 2. Past the first pay-outs (five jobs done, as the record would say after them) and with the gold
        // for a research: the guide points at Build, then at a research row; then the player turns the hints
        // off in the settings.
        patchRecord({{"AchiPoList", json::array({{{"achiType", 0}, {"gainCount", 0}, {"dataCount", 5}}})}, {"money", 2000}});
        r = window("wait 1\nstate " + path("research.json") + "\nscreenshot " + shotOf("guide-research", lang) +
                       "\ntap buildButton\nwait 0.8\nstate " + path("research-row.json") + "\nscreenshot " +
                       shotOf("guide-research-row", lang) + "\nkey Escape\nwait 0.6\nkey Comma\nwait 0.6\ntap SetttingUI/moreButton\n"
                       "wait 0.6\ntap MoreSettingsPanel/hintsButton\nwait 0.3\nstate " + path("off.json") + "\nscreenshot " +
                       shotOf("guide-off", lang) + "\n",
                   lang, 4);
        ASSERT_EQ(r.status, 0) << r.out;
        keepTrace();
        EXPECT_EQ(state("research.json")["playAids"]["guide"]["step"], "research");
        EXPECT_EQ(state("research.json")["playAids"]["guide"]["text"], l.research);
        EXPECT_TRUE(state("research.json")["playAids"]["guide"]["pulse"]);
        EXPECT_EQ(state("research-row.json")["playAids"]["guide"]["step"], "research");
        EXPECT_FALSE(state("off.json")["playAids"]["guide"]["hints"]);
        EXPECT_FALSE(state("off.json")["playAids"]["guide"]["card"]);

        // 3. A restart on a record with every action open, an hour away: the guide stays off, and every
        // action answers with its toast.
        json record;
        std::ifstream(std::string(SB_TEST_DATA_DIR) + "/commands.json") >> record;
        record["save_lastTime"] = kNowSeconds - 3600;
        import(record);
        r = window("state " + path("start.json") + "\n" + kFeelPlay + "screenshot " + shotOf("toasts", lang) + "\n", lang, 4);
        ASSERT_EQ(r.status, 0) << r.out;
        keepTrace();
        const json start = state("start.json");
        EXPECT_FALSE(start["playAids"]["guide"]["hints"]);
        EXPECT_FALSE(start["playAids"]["guide"]["card"]);
        EXPECT_FALSE(start["playAids"]["guide"]["pulse"]);

        // A raid. In a window the raid roll follows the wall clock, so a window run cannot promise one at a
        // given moment; the same program without the window replays this seed's raid exactly: boarding at
        // 60 s, beaten at 64 s.
        json raided = newWorld();
        raided["save_lastTime"] = kNowSeconds - 11520;
        raided["sign_lastTime"] = "2025-03-04 01:00:00";
        import(raided);
        r = play("wait 3\ntap OfflinePanel/button\nwait 57.6\nstate " + path("raid.json") + "\nscreenshot " +
                     shotOf("raid-banner", lang) + "\nwait 3.9\nstate " + path("end.json") + "\nscreenshot " +
                     shotOf("raid-end", lang) + "\n",
                 "instant", lang, "--trace " + path("trace.jsonl"), 4);
        ASSERT_EQ(r.status, 0) << r.out;
        const std::vector<json> banners = keepTrace("raidBanner");
        ASSERT_EQ(banners.size(), 2u);
        EXPECT_TRUE(banners[0]["shown"].get<bool>());
        EXPECT_FALSE(banners[1]["shown"].get<bool>());
        EXPECT_TRUE(banners[1]["repelled"].get<bool>());
        const json raid = state("raid.json"), end = state("end.json");
        EXPECT_TRUE(raid["feel"]["raidBanner"]["shown"].get<bool>());
        EXPECT_EQ(raid["feel"]["raidBanner"]["text"].get<std::string>().rfind(l.banner, 0), 0u) << raid["feel"]["raidBanner"];
        EXPECT_FALSE(end["feel"]["raidBanner"]["shown"].get<bool>());
        bool outcomeShown = false;
        for (const json& t : end["feel"]["toasts"]) outcomeShown |= t["text"] == l.repelled;
        EXPECT_TRUE(outcomeShown) << end["feel"]["toasts"];

        // 4. Crew enough for every floor bought: the whole ship with them at work on several floors.
        json crew = exported()["heroPoList"];
        while (crew.size() < 6) crew.push_back(crew[0]);
        patchRecord({{"heroPoList", crew}, {"boatMaxFloor", 3}, {"money", 0}});
        r = window("wait 1\nkey Escape\nwait 15\nkey Tab\nwait 0.6\nstate " + path("overview.json") + "\nscreenshot " +
                       shotOf("overview", lang) + "\n",
                   lang, 4);
        ASSERT_EQ(r.status, 0) << r.out;
        keepTrace();
        const json overview = state("overview.json");
        EXPECT_TRUE(overview["playAids"]["overview"]["shown"].get<bool>());
        std::set<int> floors;
        for (const json& h : overview["heroes"])
            if (h["heroType"] == "yj_友军") floors.insert(h["floor"].get<int>());
        EXPECT_GE(floors.size(), 2u) << overview["heroes"].dump();

        // The trace of the whole game: each toast once, in this language; the gains landing; the guide's
        // steps in order; the overview shown.
        std::vector<std::string> keys;
        for (const json& t : events("toast")) {
            // (A raid's outcome may come in between, on the wall clock's roll; research may fail or succeed.)
            const std::string key = t["key"];
            if (key.rfind("feel_raid", 0) != 0) keys.push_back(key.rfind("feel_research", 0) == 0 ? "feel_research" : key);
            const std::string text = t["text"];
            EXPECT_FALSE(text.empty()) << t;
            EXPECT_EQ(hasCjk(text), lang == "zh") << t;
        }
        const std::vector<std::string> want = {"feel_sign", "feel_upgrade", "feel_sign", "feel_offline", "feel_achi",
                                               "feel_research", "feel_build", "feel_upgrade", "feel_sell",
                                               "feel_floor", "feel_recruit", "feel_item",
                                               "feel_box_one", "feel_shot",
                                               // the raid's record, back after its run: its earnings
                                               "feel_offline"};
        EXPECT_EQ(keys, want) << json(keys).dump();
        bool diamondsLanded = false;
        for (const json& g : events("gainLanded")) diamondsLanded |= g["currency"] == "diamond" && g["amount"] == 600;
        EXPECT_TRUE(diamondsLanded);
        std::vector<std::string> steps;
        for (const json& g : events("guide"))
            if (g.contains("target") && (steps.empty() || steps.back() != g["step"])) steps.push_back(g["step"]);
        ASSERT_GE(steps.size(), 3u) << json(steps).dump();
        EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 2), (std::vector<std::string>{"crew", "crystal"}));
        EXPECT_NE(std::find(steps.begin(), steps.end(), "research"), steps.end()) << json(steps).dump();
        bool overviewShown = false;
        for (const json& o : events("overview")) overviewShown |= o.contains("shown") && o["shown"].get<bool>();
        EXPECT_TRUE(overviewShown);
    }
}
