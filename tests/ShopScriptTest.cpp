// The supply boxes through the real program, from crafted records: prices and which buttons react, the
// ordinary price after bought and free boxes but not after advanced ones, ten advanced boxes, the reward
// list reusing its cells and guarding its background, a restarted game keeping what was bought, the shop
// refreshed each time it is shown, and the texts in both languages.
#include <set>

#include "RewardsRun.h"

namespace {
class ShopScriptTest : public RewardsRun {
  protected:
    static json world(int32_t money, int32_t diamond, int32_t boxesTaken = 0) {
        json r = newWorld();
        r["money"] = money;
        r["diamond"] = diamond;
        r["AchiDataPo"]["shop_buy1_count"] = boxesTaken;
        return r;
    }
    static constexpr const char* kOpen = "wait 1\ntap shopButton\nwait 0.6\n";

    // The cells of the reward list in a snapshot, by their names.
    static std::vector<std::string> cells(const json& s) {
        std::vector<std::string> out;
        for (const auto& [p, t] : s["ShopBagPanel"]["texts"].items()) {
            const auto at = p.find("/content/");
            if (at == std::string::npos || p.find("itemNameText") == std::string::npos) continue;
            const std::string rest = p.substr(at + 9);
            out.push_back(rest.substr(0, rest.find('/')));
        }
        return out;
    }
};
}  // namespace

TEST_F(ShopScriptTest, PricesAndWhichBuyButtonsReact) {
    struct Case {
        int32_t money, diamond, taken;
        const char* price;
        bool buy, buyAdvanced, buyTen;
    } cases[] = {
        {1000, 0, 0, "100", true, false, false}, {129, 199, 3, "130", false, false, false},
        {130, 200, 3, "130", true, true, false}, {0, 1999, 0, "100", false, true, false},
        {0, 2000, 5, "150", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " gold, " + std::to_string(c.diamond) + " diamonds, " +
                     std::to_string(c.taken) + " taken");
        import(world(c.money, c.diamond, c.taken));
        ASSERT_EQ(play(kOpen + std::string("state ") + path("s.json") + "\n").status, 0);
        const json s = state("s.json");
        EXPECT_EQ(text(s, "ShopManager", "image1_priceText"), c.price);
        EXPECT_EQ(text(s, "ShopManager", "image2_priceText"), "200");
        const std::pair<const char*, bool> buttons[] = {{"image1_buyButton", c.buy},
                                                        {"image2_buyButton", c.buyAdvanced},
                                                        {"image2_buyButton10", c.buyTen},
                                                        {"image1_adButton", true}};
        for (const auto& [name, reacts] : buttons) {
            import(world(c.money, c.diamond, c.taken));
            const RunResult r = play(kOpen + std::string("tap ShopManager/") + name + "\n");
            EXPECT_EQ(r.status, reacts ? 0 : 3) << name << "\n" << r.out;
        }
    }
}

TEST_F(ShopScriptTest, OrdinaryPriceCountsBoughtAndFreeBoxesButNotAdvancedOnes) {
    import(world(1000, 400));
    const std::string close = "wait 1.1\ntapxy 150 40\nwait 0.6\n";
    const RunResult r =
        play(kOpen + std::string("tap ShopManager/image1_buyButton\n") + close +
             "tap ShopManager/image1_adButton\nwait 1\n" + close + "tap ShopManager/image1_buyButton\n" +
             close + "state " + path("three.json") + "\ntap ShopManager/image2_buyButton\n" + close +
             "state " + path("advanced.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const json three = state("three.json"), advanced = state("advanced.json");
    EXPECT_EQ(text(three, "ShopManager", "image1_priceText"), "130");
    EXPECT_EQ(three["saveDataPo"]["AchiDataPo"]["shop_buy1_count"], 3);
    // 100 for the first, the free one, 120 for the third.
    EXPECT_EQ(three["saveDataPo"]["money"], 1000 - 100 - 120);
    EXPECT_EQ(text(advanced, "ShopManager", "image1_priceText"), "130");
    EXPECT_EQ(advanced["saveDataPo"]["AchiDataPo"]["shop_buy1_count"], 3);
    EXPECT_EQ(advanced["saveDataPo"]["AchiDataPo"]["shop_buy2_count"], 1);
    EXPECT_EQ(advanced["saveDataPo"]["diamond"], 200);
    // Every box's items were saved with it: the stored record ends as the run did.
    EXPECT_EQ(exported()["bagItemPoList"], advanced["saveDataPo"]["bagItemPoList"]);
}

TEST_F(ShopScriptTest, TenAdvancedBoxesGiveTenToFortyItemsAndARestartKeepsThem) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        import(world(0, 2000));
        const RunResult r = play(
            kOpen + std::string("tap ShopManager/image2_buyButton10\nwait 0.6\nscreenshot ") +
                shot("shop-list-ten-" + std::to_string(seed) + ".png") + "\nstate " + path("ten.json") + "\n",
            "instant", "en", "", seed);
        ASSERT_EQ(r.status, 0) << r.out;
        const json s = state("ten.json");
        const auto& bag = s["saveDataPo"]["bagItemPoList"];
        EXPECT_GE(bag.size(), 10u);
        EXPECT_LE(bag.size(), 40u);
        EXPECT_EQ(cells(s).size(), bag.size());
        EXPECT_EQ(s["saveDataPo"]["diamond"], 0);
        EXPECT_EQ(s["saveDataPo"]["AchiDataPo"]["shop_buy2_count"], 10);
        EXPECT_EQ(s["saveDataPo"]["AchiDataPo"]["shop_buy1_count"], 0);
        // The run ended right after the purchase: the stored record has the items, and so does the next run.
        EXPECT_EQ(exported()["bagItemPoList"], bag);
        ASSERT_EQ(play("wait 0.5\nstate " + path("again.json") + "\n").status, 0);
        EXPECT_EQ(state("again.json")["saveDataPo"]["bagItemPoList"], bag);
    }
}

TEST_F(ShopScriptTest, RewardListReusesItsCellsAndIgnoresTheBackgroundForOneSecond) {
    import(world(5000, 0));
    std::string script = kOpen;
    constexpr int kBoxes = 6;
    for (int i = 0; i < kBoxes; ++i) {
        const std::string n = std::to_string(i);
        script += "tap ShopManager/image1_buyButton\nwait 0.4\ntapxy 150 40\nwait 0.1\nstate " +
                  path("early" + n + ".json") + "\nwait 0.6\ntapxy 150 40\nwait 0.6\nstate " +
                  path("closed" + n + ".json") + "\n";
    }
    const RunResult r = play(script);
    ASSERT_EQ(r.status, 0) << r.out;
    std::size_t bag = 0;
    std::set<std::size_t> sizes;
    for (int i = 0; i < kBoxes; ++i) {
        SCOPED_TRACE(i);
        const json early = state("early" + std::to_string(i) + ".json");
        const json closed = state("closed" + std::to_string(i) + ".json");
        // A tap on the background within the first second leaves the list up; after it, it closes.
        EXPECT_TRUE(early["ShopBagPanel"]["active"].get<bool>());
        EXPECT_TRUE(early["ShopBagPanel"]["isShow"].get<bool>());
        EXPECT_FALSE(closed["ShopBagPanel"]["active"].get<bool>());
        const std::size_t now = early["saveDataPo"]["bagItemPoList"].size();
        const std::size_t got = now - bag;
        bag = now;
        EXPECT_GE(got, 1u);
        EXPECT_LE(got, 4u);
        sizes.insert(got);
        // Exactly one cell per item of this box, named in order: surplus cells of a bigger box are gone.
        std::vector<std::string> want;
        for (std::size_t k = 0; k < got; ++k) want.push_back("BagItemUI" + std::to_string(k));
        EXPECT_EQ(cells(early), want);
    }
    EXPECT_GE(sizes.size(), 2u) << "every box gave the same count: the cell reuse was not exercised";
}

TEST_F(ShopScriptTest, TextsInBothLanguagesAndARefreshEachTimeTheShopIsShown) {
    struct Case {
        const char* lang;
        const char* title;
        const char* ordinary;
        const char* buy;
        const char* free;
        const char* premium;
        const char* buyTen;
        const char* listTitle;
    } cases[] = {
        {"en", "Lottery", "Ordinary Box", "Buy", "Free", "Premium Box", "Buy 10", "Get the following items"},
        {"zh", "抽奖", "普通箱子", "购买", "免费获取", "高级箱子", "购买10个", "获得以下物品"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        import(world(1000, 2000));
        const std::string lang = c.lang;
        const RunResult r =
            play(kOpen + std::string("screenshot ") + shot("shop-" + lang + ".png") + "\nstate " +
                     path("shop.json") + "\ntap ShopManager/image2_buyButton\nwait 0.6\nscreenshot " +
                     shot("shop-list-" + lang + ".png") + "\nstate " + path("list.json") + "\n",
                 "instant", lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json shop = state("shop.json"), list = state("list.json");
        EXPECT_EQ(text(shop, "ShopManager", "up_title"), c.title);
        EXPECT_EQ(text(shop, "ShopManager", "image1_nameText"), c.ordinary);
        EXPECT_EQ(text(shop, "ShopManager", "image1_buyButton_text"), c.buy);
        EXPECT_EQ(text(shop, "ShopManager", "image1_adButton_text"), c.free);
        EXPECT_EQ(text(shop, "ShopManager", "image2_nameText"), c.premium);
        EXPECT_EQ(text(shop, "ShopManager", "image2_buyButton_text"), c.buy);
        EXPECT_EQ(text(shop, "ShopManager", "image2_buyButton10_text"), c.buyTen);
        EXPECT_EQ(text(list, "ShopBagPanel", "tipBox1_titleText"), c.listTitle);
        EXPECT_EQ(text(list, "ShopBagPanel", "tipBox1_closeButton_text"), "X");
        // After the purchase 1800 diamonds are left: the ten-box button no longer reacts.
        import(world(1000, 2000));
        EXPECT_EQ(play(kOpen + std::string("tap ShopManager/image2_buyButton\nwait 0.6\ntap "
                                           "ShopBagPanel/tipBox1/tipBox1_closeButton\nwait 0.6\n"
                                           "tap ShopManager/image2_buyButton10\n"),
                       "instant", lang)
                      .status,
                  3);
    }
    // Opened in English, closed, the language changed to Chinese in the settings: shown again, it speaks
    // Chinese. (It used to keep the texts of its first showing.)
    import(world(1000, 0));
    const RunResult r =
        play(kOpen +
             std::string("tap ShopManager/up/CloseButton\nwait 0.6\ntap settingButton\nwait 0.6\n"
                         "tap SetttingUI/langButtonCn\ntap SetttingUI/up/CloseButton\nwait 0.6\n"
                         "tap shopButton\nwait 0.6\nstate ") +
             path("again.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(text(state("again.json"), "ShopManager", "up_title"), "抽奖");
    EXPECT_EQ(text(state("again.json"), "ShopManager", "image1_adButton_text"), "免费获取");
}
