// The play aids through the real program from crafted records: a price the wallet cannot pay in red with
// what is missing, a dimmed button that still answers its tap; the first-play guide; the whole-ship view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "Welcome.h"
#include "core/GuideTexts.h"
#include "platform/Assets.h"

namespace fs = std::filesystem;

namespace {
// Each test writes a script, runs the program headless on it in a process of its own and then
// reads the JSON state files the script left in the data directory. That directory outlives a run,
// so a second play in the same test carries on from the first unless the test wipes it.
class PlayAidsTest : public ScriptedRun {
  protected:
    // Set by importRecord and never cleared. From then on play leaves kCloseWelcome out of its
    // scripts, since the imported record has isFirst set to 1.
    bool imported = false;
    // The new game's record with `patch` over it (a player past the story and today's sign-in), stored
    // in the data directory.
    void importRecord(const nlohmann::json& patch) {
        // This must name the directory play uses, or the later runs would not find the imported
        // record.
        const std::string where = " --data-dir " + dir.string() + " --device-id aids-device";
        // The new game's record as its state shows it.
        const RunResult fresh = runStarboat("--headless --seconds 0.1 --seed 4 --state -" + where);
        // The state comes on standard output, so anything else printed there makes the parse throw
        // and fails the test. A second import in one test starts this run on the directory the
        // first import left.
        nlohmann::json record = nlohmann::json::parse(fresh.out)["saveDataPo"];
        record["isFirst"] = 1;
        // This is the same day as the --now that play passes, so today's sign-in counts as done.
        // Change the two dates together.
        record["sign_lastTime"] = "2025-03-04 00:00:00";
        // The patch goes in last and so can override the three fields above. It replaces whole
        // top-level values and merges nothing inside them: a patched list must be complete, which
        // is why tests take lists from a state and edit them.
        for (const auto& [key, value] : patch.items()) record[key] = value;
        imported = true;
        const fs::path file = dir / "record.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the import reads it.
        std::ofstream(file) << record.dump();
        // A failed ASSERT returns from this method only; the calling test would still go on to its
        // next line.
        ASSERT_EQ(runStarboat("save import " + file.string() + " --restamp" + where).status, 0);
    }
    // The seed and the clock are fixed, so runs of the same script can be compared. Pass
    // withWelcome as false for a restart on a directory where an earlier run has already closed
    // the welcome. The exit status is left to the caller to check.
    RunResult play(const std::string& lang, const std::string& script, bool withWelcome = true) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << (imported || !withWelcome ? "" : kCloseWelcome) << script;
        return runStarboat("--headless --seed 4 --now \"2025-03-04 05:06:07\" --lang " + lang +
                               " --data-dir " + dir.string() + " --device-id aids-device --script " +
                               file.string(),
                           true);
    }
    // Each run that uses this path overwrites the same s.json, so values needed later have to be
    // read before the next such run.
    std::string statePath() const { return (dir / "s.json").string(); }
    std::string shot(const std::string& name) const { return (shots / (name + ".png")).string(); }
};
}  // namespace

TEST_F(PlayAidsTest, APriceTheWalletCannotPayIsRedWithWhatIsMissingAndItsButtonStillAnswers) {
    // What is missing is the price less the wallet: with the 1000 gold checked below, a need of
    // 3000 means a price of 4000.
    struct Case {
        const char* lang;
        const char* need;
        const char* tip;
    } cases[] = {
        {"en", "need 3000 more gold", "Insufficient balance"},
        {"zh", "还差3000金币", "余额不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The order matters: the hover has to come before the tip is read, and the state is
        // written before the tap, while the shop is open and no message box has come up.
        const RunResult r = play(c.lang, "wait 1\ntap boatButton\nwait 0.6\nhover BoatShopPanel/descLabel1\nwait 0.7\n"
                                         "screenshot " + shot(std::string("aids-red-price-") + c.lang) +
                                         "\ntext HoverTip\nstate " + statePath() +
                                         "\ntap BoatShopPanel/buyButton\nwait 0.6\ntext MsgBoxUI/tipBox1_contentText\n");
        ASSERT_EQ(r.status, 0) << r.out;
        // The newline makes the match reach the end of a printed line, so a longer text that
        // merely starts this way does not pass.
        EXPECT_NE(r.out.find(std::string(c.need) + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string(c.tip) + "\n"), std::string::npos) << r.out;
        const auto s = state("s.json");
        const auto& prices = s["playAids"]["shortPrices"];
        // An ASSERT, because indexing a const JSON array past its end is undefined: an empty list
        // must stop the test before prices[0].
        ASSERT_EQ(prices.size(), 1u) << prices.dump();
        EXPECT_EQ(prices[0]["label"], "BoatShopPanel/descLabel1");
        EXPECT_TRUE(prices[0]["red"]);
        EXPECT_EQ(prices[0]["need"], c.need);
        // The text is the shop's own.
        EXPECT_EQ(prices[0]["text"], s["BoatShopPanel"]["texts"]["BoatShopPanel/descLabel1"]);
        const auto& dimmed = s["playAids"]["dimmedButtons"];
        // Dimmed buttons are listed by their bare name, while the short prices carry the panel's
        // path in their label.
        EXPECT_NE(std::find(dimmed.begin(), dimmed.end(), "buyButton"), dimmed.end()) << dimmed.dump();
        EXPECT_EQ(s["saveDataPo"]["money"], 1000);
    }
}

TEST_F(PlayAidsTest, APriceTurnsBackOnceTheWalletCoversIt) {
    importRecord({{"money", 49}});
    // The crystal's upgrade costs 50: one short, then a grant covers it while the panel stays open.
    const RunResult r = play("en", "wait 1\ntapon machine1_0\nwait 0.6\nstate " + statePath() + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    auto s = state("s.json");
    ASSERT_EQ(s["playAids"]["shortPrices"].size(), 1u) << s["playAids"].dump();
    EXPECT_EQ(s["playAids"]["shortPrices"][0]["label"], "UpPanel/needLabel");
    EXPECT_EQ(s["playAids"]["shortPrices"][0]["need"], "need 1 more gold");
    // The wallet changes between two runs: the new amount is imported and the panel opened afresh.
    // 50 is the exact limit, so a price equal to the wallet has to count as covered.
    importRecord({{"money", 50}});
    const RunResult again = play("en", "wait 1\ntapon machine1_0\nwait 0.6\nstate " + statePath() + "\n");
    ASSERT_EQ(again.status, 0) << again.out;
    s = state("s.json");
    EXPECT_TRUE(s["playAids"]["shortPrices"].empty()) << s["playAids"].dump();
}

TEST(PlayAidsTextsTest, EveryTextTheAidsNameIsInBothLanguages) {
    Assets::setDir(SB_SOURCE_DIR "/assets");
    // Whole keys the sources name, and the keys the guide and the prices build from parts.
    static const std::regex call("GuideTexts::(?:get|format)\\(\"([A-Za-z0-9_]+)\"");
    // Counts the calls found in all sources. The check after the loop needs more than 20, so a
    // pattern or path that stops matching fails the test instead of passing with nothing checked.
    int named = 0;
    for (const auto& e : fs::recursive_directory_iterator(SB_SOURCE_DIR "/src")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterators point into text, which must stay alive and unchanged through the loop.
        // Only a literal key right after the bracket is matched; keys put together at run time are
        // not, hence the list below.
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it, ++named)
            EXPECT_TRUE(GuideTexts::has((*it)[1].str())) << e.path() << " names the missing text " << (*it)[1];
    }
    EXPECT_GT(named, 20);
    for (const char* key : {"afford_gold", "afford_diamond", "afford_iron", "guide_cost_gold", "guide_cost_diamond",
                            "guide_cost_iron", "guide_time_sec", "guide_time_min", "guide_time_hour"})
        EXPECT_TRUE(GuideTexts::has(key)) << key;
}

namespace {
// A record past the first steps: the crystal upgraded and a pay-out earned.
nlohmann::json pastPayout() {
    // json::array is spelled out so that the braces give a list holding one object. The crystal's
    // level is not set here: it lives in buildPoList, which the test patches itself.
    return {{"AchiPoList", nlohmann::json::array({{{"achiType", 0}, {"gainCount", 0}, {"dataCount", 5}}})}};
}
}  // namespace

TEST_F(PlayAidsTest, TheGuidePointsAtTheCrewThenTheCrystalAndItsUpgradeInBothLanguages) {
    struct Case {
        const char* lang;
        const char* crew;
        const char* upgrade;
    } cases[] = {
        {"en", "Your crew is on 0F. Tap 0F on the left to see them.", "Tap Upgrade (50 gold): a higher level pays more."},
        {"zh", "你的船员在0F。点左边的0F去看看他们。", "点\"升级\"（50金币）：等级越高，产出越多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // Each language needs a new player. Without the wipe the second pass would start on the
        // first one's record, with the crystal already at level 2. The directory is made again at
        // once because play writes its script there before the program starts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string l = c.lang;
        // One run leaves five states, written in the order a, b, e, c, d: at the start, back from
        // 0F, under the boat panel, under the machine panel and after the upgrade.
        const RunResult r = play(l, "state " + (dir / "a.json").string() + "\nscreenshot " + shot("aids-guide-crew-" + l) +
                                        "\ntap floorButton0\nwait 1\ntap floorButton1\nwait 1\nstate " + (dir / "b.json").string() +
                                        "\nscreenshot " + shot("aids-guide-crystal-" + l) + "\ntap boatButton\nwait 0.6\nstate " +
                                        (dir / "e.json").string() + "\nkey Escape\nwait 0.6\ntapon machine1_0\nwait 0.6\nstate " +
                                        (dir / "c.json").string() + "\nscreenshot " + shot("aids-guide-upgrade-" + l) +
                                        "\ntap UpPanel/upButton\nwait 0.3\nstate " + (dir / "d.json").string() + "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const auto a = state("a.json")["playAids"]["guide"];
        EXPECT_EQ(a["step"], "crew");
        EXPECT_EQ(a["text"], c.crew);
        EXPECT_TRUE(a["card"]);
        EXPECT_TRUE(a["pulse"]);
        const auto b = state("b.json");
        EXPECT_EQ(b["playAids"]["guide"]["step"], "crystal");
        EXPECT_TRUE(b["playAids"]["guide"]["pulse"]);
        // The pulse is where the crystal generator is drawn.
        for (const auto& t : b["tappable"])
            if (t["name"] == "machine1_0") {
                EXPECT_NEAR(b["playAids"]["guide"]["pulseAt"][0].get<double>(), t["screen"][0].get<double>(), 8);
                EXPECT_NEAR(b["playAids"]["guide"]["pulseAt"][1].get<double>(), t["screen"][1].get<double>(), 8);
            }
        // A panel over the crystal: no pulse on what cannot be tapped, and the card keeps off the panel.
        const auto e = state("e.json")["playAids"]["guide"];
        // Hiding the pulse does not change progress: the step stays the same while a panel covers
        // its target.
        EXPECT_EQ(e["step"], "crystal");
        EXPECT_FALSE(e["pulse"]);
        const auto cs = state("c.json")["playAids"]["guide"];
        // The step has more than one text: opening the machine panel changes the words but not the
        // step, which ends with the upgrade itself.
        EXPECT_EQ(cs["step"], "crystal");
        EXPECT_EQ(cs["text"], c.upgrade);
        // Over the open machine panel only the pulse shows, on its upgrade button.
        EXPECT_FALSE(cs["card"]);
        EXPECT_TRUE(cs["pulse"]);
        const auto d = state("d.json");
        EXPECT_EQ(d["saveDataPo"]["buildPoList"][0]["level"], 2);
        EXPECT_EQ(d["playAids"]["guide"]["step"], "payout");
        // The two steps passed are the crew and the crystal.
        EXPECT_EQ(d["playAids"]["guide"]["passed"], 2);
    }
}

TEST_F(PlayAidsTest, TheGuidePointsAtResearchOnceThePayOutIsInAndSkipsWhatIsDone) {
    nlohmann::json rec = pastPayout();
    importRecord(rec);
    // The crystal is upgraded in the record itself: the guide starts at research.
    const RunResult r0 = play("en", "state " + statePath() + "\n");
    ASSERT_EQ(r0.status, 0) << r0.out;
    // A copy, kept for editing, since an import replaces the whole list. It is used again further
    // down for the finished record.
    auto buildList = state("s.json")["saveDataPo"]["buildPoList"];
    buildList[0]["level"] = 3;
    rec["buildPoList"] = buildList;
    importRecord(rec);
    // Both languages can share one record here, as the script only opens the build panel and
    // researches nothing.
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        const RunResult r = play(l, "wait 1\nstate " + (dir / "a.json").string() + "\nscreenshot " +
                                        shot("aids-guide-research-" + l) + "\ntap buildButton\nwait 0.8\nstate " +
                                        (dir / "b.json").string() + "\nscreenshot " + shot("aids-guide-research-row-" + l) + "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const auto a = state("a.json")["playAids"]["guide"];
        EXPECT_EQ(a["step"], "research");
        EXPECT_EQ(a["text"], l == "en" ? "Tap Build below to research a new machine." : "点下方的\"建造\"，研究一台新机器。");
        EXPECT_TRUE(a["pulse"]);
        const auto b = state("b.json")["playAids"]["guide"];
        EXPECT_EQ(b["step"], "research");
        EXPECT_TRUE(b["pulse"]);
        // Only the start of the text is compared, because what follows depends on the machine
        // offered.
        EXPECT_EQ(b["text"].get<std::string>().find(l == "en" ? "Research " : "研究"), 0u) << b["text"];
    }

    // Everything done: the card gives advice instead, and the steps count as passed.
    rec["boatMaxFloor"] = 3;
    rec["money"] = 0;
    // s.json is still the one from the first run, as the loop wrote only a.json and b.json.
    auto crew = state("s.json")["saveDataPo"]["heroPoList"];
    crew.push_back(crew[0]);
    rec["heroPoList"] = crew;
    buildList.push_back(buildList[1]);
    rec["buildPoList"] = buildList;
    importRecord(rec);
    const RunResult done = play("en", "wait 1\nstate " + statePath() + "\nscreenshot " + shot("aids-guide-advice-en") + "\n");
    ASSERT_EQ(done.status, 0) << done.out;
    const auto g = state("s.json")["playAids"]["guide"];
    // This run only waits, so the seven steps are counted from what the record holds and not from
    // taps.
    EXPECT_EQ(g["passed"], 7);
    EXPECT_EQ(g["step"].get<std::string>().rfind("wait:", 0), 0u) << g["step"];
    EXPECT_EQ(g["text"].get<std::string>().rfind("Next: ", 0), 0u) << g["text"];
}

TEST_F(PlayAidsTest, TheGuideTurnedOffOrDismissedStaysSoAfterARestart) {
    const RunResult off = play("en", "wait 0.5\nkey Comma\nwait 0.6\ntap SetttingUI/moreButton\nwait 0.6\ntap MoreSettingsPanel/hintsButton\n"
                                     "wait 0.3\nstate " + statePath() + "\n");
    ASSERT_EQ(off.status, 0) << off.out;
    EXPECT_EQ(state("s.json")["playAids"]["guide"]["step"], "");
    EXPECT_FALSE(state("s.json")["playAids"]["guide"]["card"]);
    // Same directory, with the welcome closed by the run before, so the script must not try to
    // close it again.
    const RunResult again = play("en", "wait 1\nstate " + statePath() + "\n", false);
    ASSERT_EQ(again.status, 0) << again.out;
    auto g = state("s.json")["playAids"]["guide"];
    EXPECT_FALSE(g["hints"]);
    EXPECT_FALSE(g["card"]);
    EXPECT_FALSE(g["pulse"]);

    // On again, then the card's close button: that card stays away after a restart, the next one shows.
    fs::remove_all(dir);
    // The wipe also discards the hints setting turned off above, so the guide is on again for a
    // new player.
    fs::create_directories(dir);
    const RunResult closed = play("en", "tap GuideCard/guideClose\nwait 0.3\nstate " + statePath() + "\n");
    ASSERT_EQ(closed.status, 0) << closed.out;
    EXPECT_FALSE(state("s.json")["playAids"]["guide"]["card"]);
    // (The restart shows the offline earnings first: Esc closes them.)
    const RunResult later = play("en", "wait 1\nstate " + statePath() + "\nkey Escape\nwait 0.6\ntap floorButton0\nwait 1\ntap floorButton1\nwait 1\nstate " +
                                           (dir / "b.json").string() + "\n", false);
    ASSERT_EQ(later.status, 0) << later.out;
    // An empty step means that no card is due: the crew card was closed, and the guide does not
    // move on by itself.
    EXPECT_EQ(state("s.json")["playAids"]["guide"]["step"], "");
    EXPECT_FALSE(state("s.json")["playAids"]["guide"]["pulse"]);
    // Visiting 0F completes the crew step, and the crystal's card then shows: closing a card
    // silences that one step and not the whole guide.
    EXPECT_EQ(state("b.json")["playAids"]["guide"]["step"], "crystal");
    EXPECT_TRUE(state("b.json")["playAids"]["guide"]["card"]);
}

TEST_F(PlayAidsTest, TheOverviewShowsCrewOnSeveralFloorsAndATapOnAFloorGoesThere) {
    const RunResult fresh = play("en", "state " + statePath() + "\n");
    ASSERT_EQ(fresh.status, 0) << fresh.out;
    auto crew = state("s.json")["saveDataPo"]["heroPoList"];
    // Five copies join the one member a new game has, which makes six with identical records.
    for (int i = 0; i < 5; ++i) crew.push_back(crew[0]);
    // Three floors are bought, 0F to 2F, so below band 2 can be tapped and band 3 cannot.
    importRecord({{"heroPoList", crew}, {"boatMaxFloor", 3}, {"money", 0}});
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const std::string l = lang;
        // The long wait gives the six copies time to spread over the floors; the check for at
        // least two floors depends on it.
        const RunResult r = play(l, "wait 1\nkey Escape\nwait 20\nkey Tab\nwait 0.6\nstate " + (dir / "a.json").string() +
                                        "\nscreenshot " + shot("aids-overview-" + l) + "\ntap OverviewPanel/overviewFloor2\nwait 0.6\nstate " +
                                        (dir / "b.json").string() + "\nwheel -12\nwait 0.6\nwheel -1\nwait 0.6\nstate " + (dir / "c.json").string() +
                                        "\nwheel 1\nwait 0.6\nstate " + (dir / "d.json").string() + "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const auto a = state("a.json");
        EXPECT_TRUE(a["playAids"]["overview"]["shown"]);
        EXPECT_EQ(a["OverviewPanel"]["texts"]["OverviewPanel/up/up_title"], l == "en" ? "The whole ship" : "全船一览");
        // A set, so several crew on one floor count once. Heroes of other types are left out.
        std::set<int> floors;
        for (const auto& h : a["heroes"])
            if (h["heroType"] == "yj_友军") floors.insert(h["floor"].get<int>());
        EXPECT_GE(floors.size(), 2u) << a["heroes"].dump();
        // The bands stack from 0F at the bottom; only the floors bought can be tapped.
        const auto& bands = a["playAids"]["overview"]["bands"];
        // A band's index is its floor number, and the second value of its rectangle grows upwards.
        for (int k = 1; k < 6; ++k) EXPECT_GT(bands[k]["rect"][1].get<double>(), bands[k - 1]["rect"][1].get<double>());
        EXPECT_TRUE(bands[2]["tappable"]);
        EXPECT_FALSE(bands[3]["tappable"]);
        const auto b = state("b.json");
        EXPECT_FALSE(b["playAids"]["overview"]["shown"]);
        EXPECT_EQ(b["GameController"]["floor"], 2);
        // Zooming out past the floor view opens the overview again, zooming in closes it on the floor shown.
        EXPECT_TRUE(state("c.json")["playAids"]["overview"]["shown"]);
        EXPECT_FALSE(state("d.json")["playAids"]["overview"]["shown"]);
        // The view returns to floor 2, the one chosen by the tap, so opening and closing the
        // overview by wheel keeps the floor.
        EXPECT_EQ(state("d.json")["GameController"]["floor"], 2);
    }
}

TEST_F(PlayAidsTest, ANewCrewMemberIsFollowedToTheFloorItBoardsOn) {
    importRecord({{"money", 100000}});
    const RunResult r = play("en", "wait 1\nkey Escape\nwait 0.6\ntap buyPeopleButton\nwait 0.6\ntap HeroZhaomPanel/h1_bgButton\n"
                                   "tap HeroZhaomPanel/buyButton\nwait 0.3\nstate " + (dir / "a.json").string() +
                                   "\nkey Escape\nwait 1\nstate " + (dir / "b.json").string() + "\nscreenshot " +
                                   shot("aids-recruit-followed") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto a = state("a.json");
    // The member a new game has and the recruit. An ASSERT, since without a purchase the checks
    // below would mean nothing.
    ASSERT_EQ(a["saveDataPo"]["heroPoList"].size(), 2u);
    // While the recruitment panel is open the view stays; once it is closed it goes where the recruit is.
    EXPECT_EQ(a["GameController"]["floor"], 1);
    const auto b = state("b.json");
    // Stays -1 if no hero named crew1 is in the state, which the ASSERT reports with the whole
    // list instead of comparing a floor that was never found.
    int recruitFloor = -1;
    for (const auto& h : b["heroes"])
        if (h["name"] == "crew1") recruitFloor = h["floor"].get<int>();
    ASSERT_NE(recruitFloor, -1) << b["heroes"].dump();
    // Both floors come from the same state, so the test does not depend on which floor the recruit
    // boards on.
    EXPECT_EQ(b["GameController"]["floor"], recruitFloor);
}
