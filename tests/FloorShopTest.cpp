// The floor shop: its prices in order, the refusal that changes nothing, the sixth floor and the dead
// buy button after it, in both languages, through the real program and through the panel itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedRun.h"
#include "UiFixture.h"
#include "Welcome.h"
#include "app/UiAssembly.h"
#include "core/panels/BoatShopPanel.h"
#include "platform/ui/Label.h"
#include "ui/MsgBoxUI.h"
#include "ui/OpenUI.h"

namespace fs = std::filesystem;

namespace {
// Runs the panel inside the test process. A test calls build() first, which sets the record,
// builds the interface and opens the shop through the boat button; `shop` is null until then.
class FloorShopPanelTest : public UiFixture {
  protected:
    void build(int32_t maxFloor, int32_t money, int32_t diamond, int32_t iron) {
        load();
        // The record is changed between load() and UiAssembly::build(), so the interface is built
        // over the values the test asked for.
        dm->saveDataPo->boatMaxFloor = maxFloor;
        dm->saveDataPo->money = money;
        dm->saveDataPo->diamond = diamond;
        dm->saveDataPo->iron = iron;
        UiAssembly::build(*world, *canvasRoot);
        step(kFrame);
        shop = BoatShopPanel::instance;
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(tap("boatButton"));
        step(0.6);
    }
    std::string text(const std::string& path) { return component<Label>(path)->text; }
    BoatShopPanel* shop = nullptr;
};
}  // namespace

TEST_F(FloorShopPanelTest, BuysEveryFloorInTurnAtItsPriceThenStaysAtTheMaximum) {
    build(2, 1000000, 100000, 100000);
    // Entry i is the price of going from floor 2 + i to 3 + i. Together they cost 164000 gold,
    // 2100 diamonds and 1150 iron, far below the amounts given to build(), so no purchase here can
    // fail for lack of money.
    struct Step {
        int32_t gold, diamond, iron;
    } prices[] = {{4000, 0, 0}, {10000, 0, 50}, {50000, 100, 100}, {100000, 2000, 1000}};
    for (const Step& p : prices) {
        SCOPED_TRACE(dm->saveDataPo->boatMaxFloor);
        // Read anew in each round, so the differences below are the price of one purchase and not
        // a running total.
        const int32_t g = dm->saveDataPo->money, d = dm->saveDataPo->diamond, i = dm->saveDataPo->iron;
        const int32_t before = dm->saveDataPo->boatMaxFloor;
        ASSERT_TRUE(tap("BoatShopPanel/buyButton"));
        EXPECT_EQ(dm->saveDataPo->boatMaxFloor, before + 1);
        EXPECT_EQ(g - dm->saveDataPo->money, p.gold);
        EXPECT_EQ(d - dm->saveDataPo->diamond, p.diamond);
        EXPECT_EQ(i - dm->saveDataPo->iron, p.iron);
        // The panel stays open on the next price, and the purchase is stored.
        EXPECT_TRUE(shop->openUI->isShow);
        EXPECT_EQ(store.getString("pelvorin", "").empty(), false);
    }
    EXPECT_EQ(dm->saveDataPo->boatMaxFloor, 6);
    EXPECT_EQ(text("BoatShopPanel/up_title"), "Boat");
    EXPECT_EQ(text("BoatShopPanel/descLabel"), "max floor reached");
    EXPECT_EQ(text("BoatShopPanel/descLabel1"), "");
    EXPECT_EQ(text("BoatShopPanel/buyButton_text"), "Buy");
    EXPECT_FALSE(shop->buyButton->interactable);
    const int32_t g = dm->saveDataPo->money;
    // Calls buy() past the dead button: the method has to refuse by itself at the top floor.
    shop->buy();
    EXPECT_EQ(dm->saveDataPo->money, g);
    EXPECT_EQ(dm->saveDataPo->boatMaxFloor, 6);
    // Reopening keeps the button dead.
    shop->open();
    EXPECT_FALSE(shop->buyButton->interactable);
}

TEST_F(FloorShopPanelTest, TooLittleGoldShowsTheTipAndChangesNothing) {
    // One gold short of the 4000 asked. The price wants no diamonds and no iron, so gold alone
    // causes the refusal.
    build(2, 3999, 0, 0);
    EXPECT_EQ(text("BoatShopPanel/up_title"), "crew");
    EXPECT_EQ(text("BoatShopPanel/descLabel"), "Unlock negative 2 layer");
    EXPECT_EQ(text("BoatShopPanel/descLabel1"), "Costs 4000 Gold, 0 Diamonds, 0 Iron");
    ASSERT_TRUE(tap("BoatShopPanel/buyButton"));
    EXPECT_EQ(dm->saveDataPo->money, 3999);
    EXPECT_EQ(dm->saveDataPo->boatMaxFloor, 2);
    EXPECT_TRUE(MsgBoxUI::instance->gameObject().activeSelf());
    EXPECT_EQ(MsgBoxUI::instance->tipBox1_contentText->text, "Insufficient balance");
}

TEST_F(FloorShopPanelTest, ARecordPastTheTopFloorShowsTheMaximumAtOnce) {
    // 7 lies above the top floor of 6, so a panel that compared for equality with 6 would still
    // offer a purchase here.
    build(7, 1000000, 100000, 100000);
    EXPECT_EQ(text("BoatShopPanel/descLabel"), "max floor reached");
    EXPECT_FALSE(shop->buyButton->interactable);
    shop->buy();
    EXPECT_EQ(dm->saveDataPo->money, 1000000);
    EXPECT_EQ(dm->saveDataPo->boatMaxFloor, 7);
}

// Through the program: the shop from the boat button, both languages, the sixth floor's button.
class FloorShopScriptTest : public ScriptedRun {
  protected:
    // Tells play() that the record already has the welcome behind it, so its script must not start
    // by closing one.
    bool imported = false;
    // Writes the fields to a file and loads them with the program's own `save import`. The record
    // comes by value because two fields are added to it.
    void importRecord(nlohmann::json record) {
        // A player who has heard the story and signed in today: no welcome in the way.
        record["isFirst"] = 1;
        // Has to be the same day as the --now that play() passes, or the record no longer counts
        // as signed in today.
        record["sign_lastTime"] = "2025-03-04 00:00:00";
        imported = true;
        const fs::path file = dir / "record.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program reads it.
        std::ofstream(file) << record.dump();
        ASSERT_EQ(runStarboat("save import " + file.string() + " --restamp --data-dir " + dir.string() +
                              " --device-id shop-device")
                      .status,
                  0);
    }
    // Runs the program headless with a fixed seed and clock. The data directory and device id are
    // the ones importRecord() uses, so a run continues from the imported record or from what an
    // earlier run stored.
    RunResult play(const std::string& lang, const std::string& script) {
        const fs::path file = dir / "script.txt";
        // A new game: past the story tip and the day's sign-in first.
        std::ofstream(file) << (imported ? "" : kCloseWelcome) << script;
        return runStarboat("--headless --seed 4 --now \"2025-03-04 05:06:07\" --lang " + lang +
                               " --data-dir " + dir.string() + " --device-id shop-device --script " +
                               file.string(),
                           true);
    }
};

TEST_F(FloorShopScriptTest, NewGameShopInBothLanguagesRefusesWithTooLittleGold) {
    struct Case {
        const char* lang;
        const char* title;
        const char* desc;
        const char* cost;
        const char* buy;
        const char* tip;
    } cases[] = {
        {"en", "crew", "Unlock negative 2 layer", "Costs 4000 Gold, 0 Diamonds, 0 Iron", "Buy",
         "Insufficient balance"},
        {"zh", "船员", "解锁负2层", "需花费4000金币,0钻石,0铁矿", "购买", "余额不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const std::string shot = (shots / ("floor-shop-" + std::string(c.lang) + ".png")).string();
        const RunResult r =
            play(c.lang, "wait 1\ntap boatButton\nwait 0.6\nscreenshot " + shot +
                             "\ntext BoatShopPanel/up_title\ntext BoatShopPanel/descLabel\ntext "
                             "BoatShopPanel/descLabel1\ntext BoatShopPanel/buyButton_text\ntap "
                             "BoatShopPanel/buyButton\nwait 0.6\ntext MsgBoxUI/tipBox1_contentText\nstate " +
                             (dir / "s.json").string() + "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        // Each text is searched with its newline, so it must stand at the end of an output line
        // and a longer text that merely starts with it does not pass.
        for (const char* t : {c.title, c.desc, c.cost, c.buy, c.tip})
            EXPECT_NE(r.out.find(std::string(t) + "\n"), std::string::npos) << t;
        const auto s = state("s.json");
        // The 1000 gold of a new game is below the price of 4000, so both values must be as they
        // were.
        EXPECT_EQ(s["saveDataPo"]["money"], 1000);
        EXPECT_EQ(s["saveDataPo"]["boatMaxFloor"], 2);
        EXPECT_TRUE(s["BoatShopPanel"]["isShow"]);
        EXPECT_TRUE(fs::exists(shot));
    }
}

TEST_F(FloorShopScriptTest, TheLastFloorShowsItsButtonAndTheMaximumInBothLanguages) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        // Imported again for each language, because the run before has already bought the sixth
        // floor.
        importRecord({{"boatMaxFloor", 5}, {"money", 150000}, {"diamond", 3000}, {"iron", 1500}});
        const std::string shot = (shots / ("floor-shop-max-" + std::string(lang) + ".png")).string();
        const RunResult r = play(lang,
                                 "wait 1\ntap boatButton\nwait 0.6\ntap BoatShopPanel/buyButton\nwait 0.6\n"
                                 "screenshot " +
                                     shot + "\nstate " + (dir / "s.json").string() + "\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const auto s = state("s.json");
        EXPECT_EQ(s["saveDataPo"]["boatMaxFloor"], 6);
        // 150000 - 100000 gold, and below 3000 - 2000 diamonds and 1500 - 1000 iron: the last
        // price, taken once.
        EXPECT_EQ(s["saveDataPo"]["money"], 50000);
        EXPECT_EQ(s["saveDataPo"]["diamond"], 1000);
        EXPECT_EQ(s["saveDataPo"]["iron"], 500);
        const auto& texts = s["BoatShopPanel"]["texts"];
        const bool en = std::string(lang) == "en";
        EXPECT_EQ(texts["BoatShopPanel/up/up_title"], en ? "Boat" : "船");
        EXPECT_EQ(texts["BoatShopPanel/descLabel"], en ? "max floor reached" : "已达到最大层");
        // The stored record has the sixth floor, and its button is there to tap.
        const RunResult again =
            play(lang, "wait 1\ntap floorButton5\nwait 1\nstate " + (dir / "t.json").string() +
                           "\ntap boatButton\nwait 0.6\ntap BoatShopPanel/buyButton\n");
        // The refused tap is the last command of the script, after t.json is written, so the state
        // can still be read although the run ends with an error status.
        EXPECT_EQ(again.status, 3) << again.out;  // the dead buy button does not react
        EXPECT_NE(again.out.find("does not react"), std::string::npos) << again.out;
        // Floors count from 0, so floorButton5 and floor 5 are the sixth.
        EXPECT_EQ(state("t.json")["GameController"]["floor"], 5);
    }
}
