// Recruitment, the crew roster and the bag driven through the real program from a crafted save: a new
// game's recruit surviving a restart, candidate prices for a crew of four, refreshes with and without the
// gold, each member's details with the stat text exactly as shown, items used on a member, an empty bag,
// texts in both languages and a screenshot of every panel in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ScriptedRun.h"
#include "Welcome.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Plays the real program from the outside and judges it by what it leaves behind. A case usually
// imports a crafted save into its own data directory, then hands play() a script of taps and
// waits; the script writes JSON states and screenshots and prints texts. The case reads those
// states back and compares labels, money, crew and bag with what a player should see. The data
// directory outlives a run, so a second play() in the same case is a restart on whatever the first
// one stored.
class CrewScriptTest : public ScriptedRun {
  protected:
    // Must come before play(), and uses the same data directory and device id, so that the
    // following run finds this save. A case that skips it begins with a new game.
    void import(const std::string& record = std::string(SB_SOURCE_DIR) + "/tests/data/crew-bag.json") {
        ASSERT_EQ(runStarboat("save import " + record + " --restamp --data-dir " + dir.string() +
                              " --device-id script-device")
                      .status,
                  0);
    }
    // Runs one script with a fixed seed and clock, so the same save and script meet the same
    // conditions each time. The steps past the welcome screen are put in front, so scripts begin
    // in the game itself. The exit status tells whether the script got through: the cases expect 0
    // for a full run and 3 when a tap is refused.
    RunResult play(const std::string& script, const std::string& lang, bool keepStderr = false) {
        const std::string welcome = pastWelcome(dir.string(), "script-device", "2025-03-04 05:06:07");
        const fs::path file = dir / "script.txt";
        // The stream is a temporary, closed at the end of this statement, so the script is fully
        // on disk before the program starts. A second play() overwrites it.
        std::ofstream(file) << welcome << script;
        return runStarboat("--headless --seed 7 --now \"2025-03-04 05:06:07\" --lang " + lang + " --data-dir " +
                               dir.string() + " --device-id script-device --script " + file.string(),
                           keepStderr);
    }
    // Returns a script line, newline included, so calls can be chained with other steps. The bare
    // name given here is the one later passed to state().
    std::string st(const std::string& name) const { return "state " + (dir / name).string() + "\n"; }
    std::string shot(const std::string& name) const { return "screenshot " + (shots / name).string() + "\n"; }
    // Looks up a label by its full path with the panel's name in front: "HeroZhaomPanel" and
    // "refreshDesc" give the key "HeroZhaomPanel/refreshDesc". An absent label yields a marker
    // instead of an empty string, so a check for "" cannot pass on a label that does not exist.
    // The panel itself must be in the state, because operator[] on a const json does not check for
    // a missing key.
    static std::string text(const json& s, const std::string& panel, const std::string& path) {
        const json& t = s[panel]["texts"];
        const std::string key = panel + "/" + path;
        return t.contains(key) ? t[key].get<std::string>() : "<missing " + key + ">";
    }
    // Splits the program's output so that the k-th "text" step of a script can be read as entry k,
    // counted from 0.
    static std::vector<std::string> lines(const std::string& out) {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

// Cuts the number out from between two fixed parts: "Cost 450Gold" with "Cost " and "Gold" gives
// 450. Lengths are in bytes on both sides, so the Chinese texts work the same way. If no number
// stands in between, std::stoi throws and the test fails.
int32_t priceIn(const std::string& text, const std::string& before, const std::string& after) {
    EXPECT_EQ(text.rfind(before, 0), 0u) << text;
    EXPECT_GE(text.size(), before.size() + after.size()) << text;
    EXPECT_EQ(text.substr(text.size() - after.size()), after) << text;
    return std::stoi(text.substr(before.size(), text.size() - before.size() - after.size()));
}
}  // namespace

TEST_F(CrewScriptTest, ANewGameRecruitsACandidateAndTheRestartHasTwoCrew) {
    // Three states mark the stages: nothing chosen, a candidate chosen, the candidate bought. The
    // price is printed between the choice and the purchase, while the label still shows it.
    const RunResult r =
        play("wait 1\ntap buyPeopleButton\nwait 0.8\n" + st("none.json") + "tap HeroZhaomPanel/h1_bgButton\n" +
                 "text HeroZhaomPanel/buyDesc\n" + st("chosen.json") + "audit HeroZhaomPanel\n" + shot("recruit-en.png") +
                 "tap HeroZhaomPanel/buyButton\nwait 0.5\n" + st("bought.json"),
             "en");
    // Checked first, since a script that stopped early would leave later states unwritten.
    ASSERT_EQ(r.status, 0) << r.out;
    const json none = state("none.json");
    EXPECT_EQ(text(none, "HeroZhaomPanel", "info/descLabel"), "Please select a crew member to view its properties");
    // With no choice made the stats are expected to be empty, not missing.
    EXPECT_EQ(text(none, "HeroZhaomPanel", "info/attrLeftLabel"), "");
    EXPECT_EQ(text(none, "HeroZhaomPanel", "up/up_title"), "recruit crew");
    EXPECT_EQ(text(none, "HeroZhaomPanel", "refreshDesc"), "Cost 1000Gold");
    const json chosen = state("chosen.json");
    const int32_t price = priceIn(lines(r.out).at(0), "Cost ", "Gold");
    // A range and evenness are checked instead of one figure, so the test holds for whichever
    // candidate the seed draws.
    EXPECT_GE(price, 100);
    EXPECT_LE(price, 998);
    EXPECT_EQ(price % 2, 0);
    EXPECT_EQ(text(chosen, "HeroZhaomPanel", "buyButton/buyButton_text"), "Buy");
    // Only the start is compared because the figures depend on the candidate. The colon is the
    // full-width one, in the English text too.
    EXPECT_EQ(text(chosen, "HeroZhaomPanel", "info/attrLeftLabel").rfind("<color=#49DE49>HP：", 0), 0u);
    const json bought = state("bought.json");
    // Taken from the state before the purchase, so the price read from the label is checked
    // against the gold really charged.
    const int32_t money = chosen["saveDataPo"]["money"];
    EXPECT_EQ(bought["saveDataPo"]["money"], money - price);
    // heroPoList holds the stored records and heroes the crew alive on the ship; a purchase has to
    // reach both.
    EXPECT_EQ(bought["saveDataPo"]["heroPoList"].size(), 2u);
    EXPECT_EQ(bought["heroes"].size(), 2u);

    // No import here: the same directory is opened again, so the recruit and the lower balance can
    // only come from what the first run stored.
    ASSERT_EQ(play("wait 0.5\n" + st("restart.json"), "en").status, 0);
    const json again = state("restart.json");
    EXPECT_EQ(again["saveDataPo"]["heroPoList"].size(), 2u);
    EXPECT_EQ(again["heroes"].size(), 2u);
    EXPECT_EQ(again["saveDataPo"]["money"], money - price);
}

TEST_F(CrewScriptTest, FourCrewRecordsPriceCandidatesAtFourTimesTheirExperienceAndRefreshCosts1000) {
    import();
    std::string script = "wait 1\ntap buyPeopleButton\nwait 0.8\n";
    for (int k = 1; k <= 3; ++k)
        script += "tap HeroZhaomPanel/h" + std::to_string(k) + "_bgButton\ntext HeroZhaomPanel/buyDesc\n";
    script += "audit HeroZhaomPanel\n" + shot("recruit-zh.png") + "text HeroZhaomPanel/h1_lvText\n" + st("zh.json") +
              "tap HeroZhaomPanel/refreshButton\nwait 0.3\n" + st("refresh1.json") +
              "tap HeroZhaomPanel/refreshButton\nwait 0.3\n" + "text HeroZhaomPanel/h1_lvText\n" +
              "tap HeroZhaomPanel/refreshButton\nwait 0.6\n" + st("short.json") + shot("recruit-short-zh.png");
    const RunResult r = play(script, "zh");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto out = lines(r.out);
    // Three prices and two levels; the indexing below relies on all five.
    ASSERT_GE(out.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        const int32_t price = priceIn(out[k], "花费 ", "金币");
        // With four crew the price is four times the candidate's experience, so it divides by 4,
        // and the bounds 400 and 3996 stand for experience 100 and 999.
        EXPECT_EQ(price % 4, 0) << price;
        EXPECT_GE(price, 400);
        EXPECT_LE(price, 3996);
    }
    const json zh = state("zh.json");
    EXPECT_EQ(text(zh, "HeroZhaomPanel", "up/up_title"), "招募船员");
    EXPECT_EQ(text(zh, "HeroZhaomPanel", "refreshDesc"), "花费 1000金币");
    EXPECT_EQ(text(zh, "HeroZhaomPanel", "refreshButton/refreshButton_text"), "刷新");
    EXPECT_EQ(text(zh, "HeroZhaomPanel", "buyButton/buyButton_text"), "购买");
    EXPECT_EQ(text(zh, "HeroZhaomPanel", "info/attrLeftLabel").rfind("<color=#49DE49>生命：", 0), 0u);
    // Searches for the seam between two stat lines, a colour end, CRLF and the next colour,
    // because the figure in front of it varies with the candidate.
    EXPECT_NE(text(zh, "HeroZhaomPanel", "info/attrRightLabel").find("</color>\r\n<color=#3095EA>防御："),
              std::string::npos);
    // Each refresh charges 1000 and clears the choice; the third finds 0 gold and changes nothing.
    const json r1 = state("refresh1.json");
    // One refresh leaves 1000, so the save began with 2000: enough for exactly two.
    EXPECT_EQ(r1["saveDataPo"]["money"], 1000);
    EXPECT_EQ(text(r1, "HeroZhaomPanel", "info/descLabel"), "请选择一个船员查看其属性");
    const json s = state("short.json");
    EXPECT_EQ(s["saveDataPo"]["money"], 0);
    EXPECT_EQ(text(s, "MsgBoxUI", "tipBox1/tipBox1_contentText"), "余额不足");
    EXPECT_EQ(text(s, "HeroZhaomPanel", "h1_bgButton/h1_lvText"), out[4]);
    EXPECT_EQ(s["saveDataPo"]["heroPoList"].size(), 4u);
}

TEST_F(CrewScriptTest, TheRosterShowsEveryMembersDetailsInBothLanguages) {
    import();
    // What each language shows. Each record names its own look template (0 to 3): every member has its own
    // name and description. The stat words: life, attack, diligence, knowledge, stamina, defence, strength,
    // luck.
    struct Lang {
        // Rows below are filled by position, so the order of these members must match the order of
        // the values.
        std::string lang, exp, title, use, evolve, tooLow;
        const char* statuses[4];
        const char* names[4];
        // Only the opening words; the check compares the start of the description.
        const char* descs[4];
        // Indexed by position in the two stat labels: 0 to 3 on the left, 4 to 7 on the right. In
        // English both 4 and 6 read "SP", so only the place tells stamina from strength.
        const char* stat[8];
    } langs[] = {
        {"en", "EXP ", "Crewman", "use props", "evolution", "Level too low to evolution！",
         {"Idling", "Moving", "Working", "Sleeping"},
         {"Abai", "Little Red Riding Hood", "Baimei", "dance"},
         {"Abai was one of", "A little girl in a red hood", "The white-browed old master", "The dancer moves"},
         {"HP", "AT", "IP", "KP", "SP", "AD", "SP", "LP"}},
        {"zh", "经验 ", "船员", "使用道具", "转职", "等级太低，无法转职！",
         {"空闲中", "移动中", "工作中", "睡觉中"},
         {"阿白", "小红帽", "白眉", "舞蹈家"},
         {"阿白是最早登上飞船的船员之一", "戴着红帽子的小姑娘", "白眉老者武艺高强", "舞蹈家身姿轻盈"},
         {"生命", "攻击", "勤劳", "知识", "体力", "防御", "强壮", "幸运"}},
    };
    // One entry per member of the save, the same in both languages. The figure after the slash in
    // the next array is the level times 100: level 25 needs 2500.
    const char* levels[] = {"Lv 1", "Lv 25", "Lv 3", "Lv 2"};
    const char* exps[] = {"0/100", "0/2500", "150/300", "0/200"};
    // The save is imported once, so the second language runs on what the first run left. The
    // script therefore only looks and opens panels, and spends or uses nothing.
    for (const Lang& l : langs) {
        const std::string& lang = l.lang;
        SCOPED_TRACE(lang);
        std::string script = "wait 1\ntap heroButton\nwait 0.8\n";
        // Each state is written right after its member is tapped, so the file's number is also the
        // index of the selected member.
        for (int i = 0; i < 4; ++i)
            script += "tap HeroPanel/HeroItem" + std::to_string(i) + "\n" + st(lang + std::to_string(i) + ".json");
        // The last member tapped, at level 2, is still selected, so the evolution is refused. The
        // message box has to be closed before the use button can be tapped. The button's name
        // contains Chinese characters in both languages.
        script += "audit HeroPanel\n" + shot("roster-" + lang + ".png") + "tap HeroPanel/zhuanButton转职\nwait 0.6\n" +
                  st(lang + "z.json") + "tap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 0.6\n" +
                  "tap HeroPanel/useButton\nwait 0.8\naudit BagPanel\n" + shot("bag-" + lang + ".png");
        const RunResult r = play(script, lang);
        ASSERT_EQ(r.status, 0) << r.out;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const json s = state(lang + std::to_string(i) + ".json");
            // Relies on the live crew being listed in the same order as the rows of the roster.
            const json& h = s["heroes"][i];
            EXPECT_EQ(text(s, "HeroPanel", "detail/lvText"), levels[i]);
            EXPECT_EQ(text(s, "HeroPanel", "detail/expText"), l.exp + exps[i]);
            const std::string status = text(s, "HeroPanel", "detail/image_statueText");
            // The crew acts on its own while the script waits, so whichever of the four words is
            // shown is accepted, as long as it is in the right language.
            EXPECT_TRUE(std::find(std::begin(l.statuses), std::end(l.statuses), status) != std::end(l.statuses))
                << status;
            EXPECT_EQ(text(s, "HeroPanel", "up/up_title"), l.title);
            EXPECT_EQ(text(s, "HeroPanel", "detail/useButton/useButton_text"), l.use);
            EXPECT_EQ(text(s, "HeroPanel", "detail/zhuanButton转职/zhuanButton转职_text"), l.evolve);
            EXPECT_EQ(text(s, "HeroPanel", "scrollView/content/HeroItem" + std::to_string(i) + "/lvText"), levels[i]);
            EXPECT_EQ(text(s, "HeroPanel", "detail/nameText"), l.names[i]);
            EXPECT_EQ(text(s, "HeroPanel", "scrollView/content/HeroItem" + std::to_string(i) + "/nameText"),
                      l.names[i]);
            EXPECT_EQ(text(s, "HeroPanel", "detail/descLabel").rfind(l.descs[i], 0), 0u)
                << text(s, "HeroPanel", "detail/descLabel");
            // Definition 0 at levels 1 and 25 with no bonus points: the figures of the stat curves.
            if (i < 2) {
                // The level 1 figure comes first, then the level 25 one: attack goes from 16 to
                // 44, knowledge from 0 to 2.
                const std::string at = i == 0 ? "16" : "44", ip = i == 0 ? "10" : "15", kp = i == 0 ? "0" : "2";
                const std::string ad = i == 0 ? "1" : "3", sp = i == 0 ? "10" : "18";
                EXPECT_EQ(h["maxBa"], i == 0 ? 95 : 146);
                EXPECT_EQ(h["maxBb"], i == 0 ? 102 : 113);
                // The current value changes as the game runs, so it is taken from the same state
                // as the label; only the maximum is fixed, 95 or 146.
                const std::string life = std::to_string(h["curBa"].get<int>()) + "/" + std::to_string(h["maxBa"].get<int>());
                const std::string stamina =
                    std::to_string(h["curBb"].get<int>()) + "/" + std::to_string(h["maxBb"].get<int>());
                // Adds the full-width colon that the label uses in both languages.
                const auto word = [&](int k) { return std::string(l.stat[k]) + "："; };
                // Compares the whole label, including colour tags and CRLF line ends; the first
                // two lines are coloured and the last two are plain.
                EXPECT_EQ(text(s, "HeroPanel", "detail/attrLeftLabel"),
                          "<color=#49DE49>" + word(0) + life + "</color>\r\n<color=#F85353>" + word(1) + at +
                              "</color>\r\n" + word(2) + ip + "\r\n" + word(3) + kp);
                EXPECT_EQ(text(s, "HeroPanel", "detail/attrRightLabel"),
                          "<color=#27C6BF>" + word(4) + stamina + "</color>\r\n<color=#3095EA>" + word(5) + ad +
                              "</color>\r\n" + word(6) + sp + "\r\n" + word(7) + "0");
            }
        }
        EXPECT_EQ(text(state(lang + "z.json"), "MsgBoxUI", "tipBox1/tipBox1_contentText"), l.tooLow);
    }
}

TEST_F(CrewScriptTest, ItemsUsedFromTheRosterChangeTheStatsAndTheBagAndARestartLosesNothing) {
    import();
    // Using an item clears the selection, so an item has to be tapped again before the next use.
    // BagItemUI0 is tapped twice but holds a different item each time, first the red pill and then
    // the space junk, because the rows are renewed after a use.
    const std::string script = "wait 1\ntap heroButton\nwait 0.8\ntap HeroPanel/useButton\nwait 0.8\n" +
                               st("open.json") + shot("bag-use-en.png") +
                               "tap BagPanel/upButton\n" + st("tofu.json") +  // the tofu pudding, selected first
                               "tap BagPanel/BagItemUI0\ntap BagPanel/upButton\n" + st("pill.json") +
                               "tap BagPanel/BagItemUI0\ntap BagPanel/upButton\nwait 0.6\n" + st("junk.json") +
                               "tap MsgBoxUI/tipBox1/tipBox1_okButton\nwait 0.6\n" + shot("bag-after-en.png");
    const RunResult r = play(script, "en");
    ASSERT_EQ(r.status, 0) << r.out;
    const json open = state("open.json");
    EXPECT_EQ(text(open, "BagPanel", "up/up_title"), "Bag");
    EXPECT_EQ(text(open, "BagPanel", "upButton/upButton_text"), "Use");
    EXPECT_EQ(text(open, "BagPanel", "nameText"), "Tofu Brain");
    EXPECT_EQ(text(open, "BagPanel", "scrollView/content/BagItemUI3/itemNameText"), "Red Pill");
    const json tofu = state("tofu.json");
    // One of four items is gone, and the state is written with no wait after the tap, so the use
    // must take effect at once.
    EXPECT_EQ(tofu["saveDataPo"]["bagItemPoList"].size(), 3u);
    EXPECT_EQ(tofu["saveDataPo"]["heroPoList"][0]["exp"], 10);
    EXPECT_EQ(tofu["heroes"][0]["level"], 1);
    // An empty name shows that nothing is selected after the use.
    EXPECT_EQ(text(tofu, "BagPanel", "nameText"), "");
    EXPECT_EQ(text(tofu, "HeroPanel", "detail/expText"), "EXP 0/100");  // the level follows at the next start
    // Three items fill rows 0 to 2, so the fourth row must have disappeared with the used item.
    EXPECT_FALSE(tofu["BagPanel"]["texts"].contains("BagPanel/scrollView/content/BagItemUI3/itemNameText"));
    // The red pill: five more diligence, strength and luck points, shown at once.
    const json pill = state("pill.json");
    // Current life depends on the time played, so it is read from the state and only the maximum
    // is fixed.
    const int curBa = pill["heroes"][0]["curBa"];
    // Against the plain level 1 figures, maximum life rises from 95 to 98, attack from 16 to 21
    // and diligence from 10 to 20, while knowledge stays 0.
    EXPECT_EQ(text(pill, "HeroPanel", "detail/attrLeftLabel"),
              "<color=#49DE49>HP：" + std::to_string(curBa) + "/98</color>\r\n<color=#F85353>AT：21</color>\r\nIP：20\r\nKP：0");
    // Compares the whole array, so the order of the two remaining items counts as well.
    EXPECT_EQ(pill["saveDataPo"]["bagItemPoList"], json::parse(R"([{"itemType":14},{"itemType":11}])"));
    const json junk = state("junk.json");
    EXPECT_EQ(text(junk, "MsgBoxUI", "tipBox1/tipBox1_contentText"),
              "Space junk is unusable and can only be broken down in research institutes");
    // A refused item stays in the bag.
    EXPECT_EQ(junk["saveDataPo"]["bagItemPoList"].size(), 2u);

    // The use itself does not save: after a restart the bag and the member agree, whatever was stored.
    ASSERT_EQ(play("wait 0.5\n" + st("restart.json"), "en").status, 0);
    const json again = state("restart.json");
    const json& bag = again["saveDataPo"]["bagItemPoList"];
    const int exp = again["saveDataPo"]["heroPoList"][0]["exp"];
    // Two outcomes are allowed, depending on whether a save happened after the uses: all four
    // items with an untouched member, or two items with both effects. A mixture, such as an item
    // gone without its experience, fails.
    if (bag.size() == 4u) {
        EXPECT_EQ(exp, 0);
        EXPECT_EQ(again["saveDataPo"]["heroPoList"][0]["pa"], 0);
    } else {
        EXPECT_EQ(bag.size(), 2u);
        // 10 from the tofu and 10000 from the pill.
        EXPECT_EQ(exp, 10010);
    }
}

TEST_F(CrewScriptTest, AnEmptyBagOpensToLookWithNothingSelectedInBothLanguages) {
    const fs::path record = dir / "empty.json";
    // The smallest record this case needs: one member and no bag entry at all, so a missing list
    // has to load as an empty bag.
    std::ofstream(record) << R"({"money": 10, "heroPoList": [{"prefabIdx": 0, "defIdx": 0, "materialDefIdx": 0, "exp": 0}]})";
    import(record.string());
    // Both languages run on the one imported save.
    for (const std::string lang : {"en", "zh"}) {
        const RunResult r = play("wait 1\ntap bagButton\nwait 0.8\n" + st(lang + ".json") + shot("bag-empty-" + lang + ".png") +
                                     "tap BagPanel/upButton\n",
                                 lang);
        // The tap on the hidden button is the script's last step, so the state and the screenshot
        // before it are already written when the run ends with 3.
        EXPECT_EQ(r.status, 3) << "the use button of a look-only bag is hidden";
        const json s = state(lang + ".json");
        EXPECT_EQ(s["BagPanel"]["active"], true);
        EXPECT_EQ(text(s, "BagPanel", "up/up_title"), lang == "zh" ? "仓库" : "Bag");
        EXPECT_EQ(text(s, "BagPanel", "nameText"), "");
        EXPECT_EQ(text(s, "BagPanel", "descLabel"), "");
        // Not even a first row may exist.
        EXPECT_FALSE(s["BagPanel"]["texts"].contains("BagPanel/scrollView/content/BagItemUI0/itemNameText"));
    }
}

TEST_F(CrewScriptTest, ATapOnACrewMemberOpensTheRosterWithThatMemberSelected) {
    import();
    for (const std::string lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        const bool zh = lang == "zh";
        // The crew of this record stands on floor 0. crew0 keeps to its spot near the middle; crew3 is near
        // the left edge, clear of the settings panel.
        const RunResult r = play("wait 1\ntap floorButton0\nwait 1.5\n" + st(lang + "-before.json") +
                                     "tapon crew0\nwait 0.8\n" + st(lang + "-crew0.json") + "audit HeroPanel\n" +
                                     shot("roster-tap-" + lang + ".png") +
                                     "tap HeroPanel/up/CloseButton\nwait 0.8\n"
                                     // A tap on a member while another panel is open does nothing.
                                     "tap settingButton\nwait 0.8\ntapon crew3\nwait 0.8\n" +
                                     st(lang + "-settings.json") +
                                     "tap SetttingUI/up/CloseButton\nwait 0.8\n"
                                     "tapon crew3\nwait 0.8\n" + st(lang + "-crew3.json"),
                                 lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json before = state(lang + "-before.json");
        // Nothing is open before the tap, so the roster seen next was opened by tapping the
        // member.
        EXPECT_EQ(before["GameController"]["openStack"], json::array());
        EXPECT_EQ(before["HeroPanel"]["isShow"], false);

        const json s0 = state(lang + "-crew0.json");
        // The whole stack is compared: the roster must be open, and nothing else.
        EXPECT_EQ(s0["GameController"]["openStack"], json::array({"HeroPanel"}));
        EXPECT_EQ(s0["HeroPanel"]["isShow"], true);
        EXPECT_EQ(text(s0, "HeroPanel", "up/up_title"), zh ? "船员" : "Crewman");
        // No other member of this save is at level 1, so the level identifies crew0.
        EXPECT_EQ(text(s0, "HeroPanel", "detail/lvText"), "Lv 1");
        EXPECT_EQ(text(s0, "HeroPanel", "detail/expText"), zh ? "经验 0/100" : "EXP 0/100");
        EXPECT_EQ(text(s0, "HeroPanel", "detail/nameText"), zh ? "阿白" : "Abai");
        EXPECT_EQ(text(s0, "HeroPanel", "scrollView/content/HeroItem0/nameText"), zh ? "阿白" : "Abai");
        EXPECT_EQ(text(s0, "HeroPanel", "scrollView/content/HeroItem0/lvText"), "Lv 1");

        const json set = state(lang + "-settings.json");
        // Settings alone remain on the stack, so the tap on crew3 behind them neither opened the
        // roster nor closed the settings.
        EXPECT_EQ(set["GameController"]["openStack"], json::array({"SetttingUI"}));
        EXPECT_EQ(set["HeroPanel"]["isShow"], false);

        // crew3, the fourth member at level 2: the roster opens on its row, not on the first one.
        const json s3 = state(lang + "-crew3.json");
        EXPECT_EQ(s3["GameController"]["openStack"], json::array({"HeroPanel"}));
        // Level 2 belongs to crew3 alone in this save. Since crew0 is also the first row, this is
        // the check that tells selecting the tapped member from opening on the default one.
        EXPECT_EQ(text(s3, "HeroPanel", "detail/lvText"), "Lv 2");
        EXPECT_EQ(text(s3, "HeroPanel", "detail/expText"), zh ? "经验 0/200" : "EXP 0/200");
        // Compares the detail with the member's own row, which ties the two together without
        // naming the member here.
        EXPECT_EQ(text(s3, "HeroPanel", "detail/nameText"),
                  text(s3, "HeroPanel", "scrollView/content/HeroItem3/nameText"));
    }
}

TEST_F(CrewScriptTest, TheOpenRosterStandsBetweenTheFingerAndTheCrew) {
    import();
    // The first tap on crew0 opens the roster and the tap on a row shows that the panel takes
    // input; the second tap on crew0 is then refused. The last argument keeps the error stream,
    // since the reason is looked for in the output.
    const RunResult r = play("wait 1\ntap floorButton0\nwait 1.5\ntapon crew0\nwait 0.8\n"
                             "tap HeroPanel/HeroItem2\ntapon crew0\n",
                             "en", true);
    EXPECT_EQ(r.status, 3);
    // The status alone could come from another refused step, so the message is checked too.
    EXPECT_NE(r.out.find("crew0 is covered by the widget"), std::string::npos) << r.out;
}
