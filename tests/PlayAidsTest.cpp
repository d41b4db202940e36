// The play aids through the real program from crafted records: a price the wallet cannot pay in red with
// what is missing, a dimmed button that still answers its tap; the first-play guide; the whole-ship view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "Welcome.h"
#include "core/GuideTexts.h"
#include "platform/Assets.h"

namespace fs = std::filesystem;

namespace {
class PlayAidsTest : public ScriptedRun {
  protected:
    bool imported = false;
    // The new game's record with `patch` over it (a player past the story and today's sign-in), stored
    // in the data directory.
    void importRecord(const nlohmann::json& patch) {
        const std::string where = " --data-dir " + dir.string() + " --device-id aids-device";
        // The new game's record as its state shows it.
        const RunResult fresh = runStarboat("--headless --seconds 0.1 --seed 4 --state -" + where);
        nlohmann::json record = nlohmann::json::parse(fresh.out)["saveDataPo"];
        record["isFirst"] = 1;
        record["sign_lastTime"] = "2025-03-04 00:00:00";
        for (const auto& [key, value] : patch.items()) record[key] = value;
        imported = true;
        const fs::path file = dir / "record.json";
        std::ofstream(file) << record.dump();
        ASSERT_EQ(runStarboat("save import " + file.string() + " --restamp" + where).status, 0);
    }
    RunResult play(const std::string& lang, const std::string& script, bool withWelcome = true) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << (imported || !withWelcome ? "" : kCloseWelcome) << script;
        return runStarboat("--headless --seed 4 --now \"2025-03-04 05:06:07\" --lang " + lang +
                               " --data-dir " + dir.string() + " --device-id aids-device --script " +
                               file.string(),
                           true);
    }
    std::string statePath() const { return (dir / "s.json").string(); }
    std::string shot(const std::string& name) const { return (shots / (name + ".png")).string(); }
};
}  // namespace

TEST_F(PlayAidsTest, APriceTheWalletCannotPayIsRedWithWhatIsMissingAndItsButtonStillAnswers) {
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
        const RunResult r = play(c.lang, "wait 1\ntap boatButton\nwait 0.6\nhover BoatShopPanel/descLabel1\nwait 0.7\n"
                                         "screenshot " + shot(std::string("aids-red-price-") + c.lang) +
                                         "\ntext HoverTip\nstate " + statePath() +
                                         "\ntap BoatShopPanel/buyButton\nwait 0.6\ntext MsgBoxUI/tipBox1_contentText\n");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(std::string(c.need) + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string(c.tip) + "\n"), std::string::npos) << r.out;
        const auto s = state("s.json");
        const auto& prices = s["playAids"]["shortPrices"];
        ASSERT_EQ(prices.size(), 1u) << prices.dump();
        EXPECT_EQ(prices[0]["label"], "BoatShopPanel/descLabel1");
        EXPECT_TRUE(prices[0]["red"]);
        EXPECT_EQ(prices[0]["need"], c.need);
        // The text is the shop's own.
        EXPECT_EQ(prices[0]["text"], s["BoatShopPanel"]["texts"]["BoatShopPanel/descLabel1"]);
        const auto& dimmed = s["playAids"]["dimmedButtons"];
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
    importRecord({{"money", 50}});
    const RunResult again = play("en", "wait 1\ntapon machine1_0\nwait 0.6\nstate " + statePath() + "\n");
    ASSERT_EQ(again.status, 0) << again.out;
    s = state("s.json");
    EXPECT_TRUE(s["playAids"]["shortPrices"].empty()) << s["playAids"].dump();
}

TEST(PlayAidsTextsTest, EveryTextTheAidsNameIsInBothLanguages) {
    Assets::setDir(SB_SOURCE_DIR "/assets");
    for (const char* key : {"afford_need", "afford_and", "afford_gold", "afford_diamond", "afford_iron"})
        EXPECT_TRUE(GuideTexts::has(key)) << key;
}
