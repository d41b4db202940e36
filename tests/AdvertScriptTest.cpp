// The adverts through the real program: the offers that slide in once a minute with their amounts and
// texts in both languages, the 0.7 s wait before a reward, the free box in every advert mode, the house
// advert's countdown, the switch that stops the offers, and the banner.
#include <map>
#include <sstream>

#include "RewardsRun.h"

namespace {
// Plays scripts against the whole program and judges it by what it leaves behind: state files
// written at chosen moments, a trace of timed events and the stored record. The offer tests need
// two stages. scan() plays a new world for some minutes and notes which offer is on screen after
// each tick, then a second run from the same new world waits until that minute and taps the offer.
// This works only while both runs use the same waits and the offers come in the same order each
// time.
class AdvertScriptTest : public RewardsRun {
  protected:
    // Bounds the search for the four offers; a test that needs one which has not appeared by then
    // fails with a message or an assertion and goes no further.
    static constexpr int kMinutes = 12;

    // The first wait is a second longer, so each stop falls about one second after a minute tick:
    // minutes(3) waits 61 + 60 + 60 = 181 s. These waits must stay equal to those in scan(), or an
    // offer found there would be looked for at another time.
    static std::string minutes(int k) {
        std::string s = "wait 61\n";
        for (int i = 1; i < k; ++i) s += "wait 60\n";
        return s;
    }

    // Which offer is on screen just after each minute tick, 1..kMinutes, after `prefix`.
    std::map<int, std::string> scan(const std::string& prefix = "") {
        import(newWorld());
        std::string script = prefix;
        // One state file for each minute, m1.json to m12.json, all from a single run.
        for (int k = 1; k <= kMinutes; ++k)
            script += (k == 1 ? "wait 61\n" : "wait 60\n") + std::string("state ") +
                      path("m" + std::to_string(k) + ".json") + "\n";
        // A picture of the first offer as it slides in, with the banner above.
        script += "screenshot " + shot("offer-and-banner-en.png") + "\n";
        const RunResult r = play(script);
        EXPECT_EQ(r.status, 0) << r.out;
        std::map<int, std::string> offers;
        for (int k = 1; k <= kMinutes; ++k) {
            const json s = state("m" + std::to_string(k) + ".json");
            // A minute without an offer gets no entry, so the map has gaps and holds no empty
            // names.
            if (!s["adverts"]["offer"].is_null()) offers[k] = s["adverts"]["offer"].get<std::string>();
        }
        return offers;
    }
    // The map is ordered by minute, so the first match is the earliest. The -1 for an offer that
    // never came must be caught by the caller, since minutes() would turn it into a single wait.
    static int firstMinute(const std::map<int, std::string>& offers, const std::string& button) {
        for (const auto& [k, b] : offers)
            if (b == button) return k;
        return -1;
    }

    // The trace's events by name, in order.
    std::vector<json> events(const std::string& name) const {
        std::vector<json> out;
        // The file is read afresh on each call. One that cannot be opened yields no lines and so
        // an empty list, the same as a run without such events.
        std::ifstream in(dir / "trace.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) {
                json e = json::parse(line);
                if (e["event"] == name) out.push_back(e);
            }
        return out;
    }
    std::string traceArg() const { return "--trace " + path("trace.jsonl"); }
};
}  // namespace

TEST_F(AdvertScriptTest, OffersOfTheNewGameWorldPayTheirAmountsAfterAWatchedAdvert) {
    // One scan serves all eight runs below, four offers in two languages each.
    const auto offers = scan();
    // Gold and diamonds are proved by their trace event and the exact tip, items by the bag and
    // the number of names in the tip. An empty wallet chooses the second way.
    struct Case {
        const char* button;
        const char* askEn;
        const char* askZh;
        const char* paidEn;  // the tip, or its start for the item offers
        const char* paidZh;
        const char* wallet;  // the payment's trace event, or "" for items
        int amount;
    } cases[] = {
        {"bgImage1", "Watch ads to earn 440 gold?", "观看广告获得440金币？", "Get 440 gold", "获得440金币",
         "AddMoney", 440},
        {"bgImage2", "Watch ads to earn 44 diamonds?", "观看广告获得44钻石？", "Get 44 diamonds",
         "获得44钻石", "AddDiamond", 44},
        {"bgImage3", "Watch an ad to get 4 items?", "观看广告获得4个物品？",
         "You got the following items:", "您获得了以下物品：", "", 4},
        {"bgImage4", "Watch an ad to get 5 items?", "观看广告获得5个物品？",
         "You got the following items:", "您获得了以下物品：", "", 5},
    };
    for (const Case& c : cases) {
        const int k = firstMinute(offers, c.button);
        ASSERT_GT(k, 0) << c.button << " never came in " << kMinutes << " minutes";
        for (const std::string lang : {"en", "zh"}) {
            SCOPED_TRACE(std::string(c.button) + " " + lang);
            import(newWorld());
            // The question gets 0.6 s to appear before it is read and accepted. The two later
            // states are taken 0.5 s and 0.9 s after the tap on OK, one on each side of the 0.7 s
            // wait, so the first must show a pending reward and the second a paid one.
            const RunResult r =
                play(minutes(k) + "tap AdPanel/" + c.button + "\nwait 0.6\nscreenshot " +
                         shot(std::string("offer-") + c.button + "-" + lang + ".png") + "\nstate " +
                         path("ask.json") + "\ntap MsgBoxUI/tipBox2/tipBox2_okButton\nwait 0.5\nstate " +
                         path("early.json") + "\nwait 0.4\nstate " + path("paid.json") + "\n",
                     "instant", lang, traceArg());
            ASSERT_EQ(r.status, 0) << r.out;
            const json ask = state("ask.json"), early = state("early.json"), paid = state("paid.json");
            EXPECT_EQ(text(ask, "MsgBoxUI", "tipBox2_contentText"), lang == "en" ? c.askEn : c.askZh);
            // Watched: counted at once, paid 0.7 s later.
            EXPECT_EQ(achi(early, 11), 1);
            EXPECT_TRUE(early["adverts"]["rewardPending"].get<bool>());
            EXPECT_FALSE(paid["adverts"]["rewardPending"].get<bool>());
            // The question was in tipBox2; the result is told in tipBox1 of the same panel.
            const std::string tip = text(paid, "MsgBoxUI", "tipBox1_contentText");
            const std::string want = lang == "en" ? c.paidEn : c.paidZh;
            const auto completed = events("adComplete");
            ASSERT_EQ(completed.size(), 1u);
            EXPECT_EQ(completed[0]["unit"], "Rewarded_Android");
            if (*c.wallet) {
                EXPECT_EQ(tip, want);
                // Searched by amount, so that another payment of the same kind during the run
                // would not be taken for the reward.
                const auto pays = events(c.wallet);
                bool found = false;
                for (const json& e : pays)
                    if (e["amount"] == c.amount) {
                        found = true;
                        // Both times come from the trace, so the script's own waits play no part
                        // in the delay. The window up to 0.8 s leaves room for the reward to fall
                        // on a frame shortly after 0.7 s.
                        const double delay = e["t"].get<double>() - completed[0]["t"].get<double>();
                        EXPECT_GT(delay, 0.7);
                        EXPECT_LT(delay, 0.8);
                    }
                EXPECT_TRUE(found) << c.wallet << " " << c.amount;
            } else {
                // Stops the test on a mismatch, because the names are cut off at want.size() next,
                // and a shorter tip would make substr throw.
                ASSERT_EQ(tip.rfind(want, 0), 0u) << tip;
                // The names follow directly, joined by ",".
                std::string names = tip.substr(want.size());
                // A list of n names has n - 1 commas, so 4 items give 3. This holds as long as no
                // item name contains a comma itself.
                EXPECT_EQ(std::count(names.begin(), names.end(), ','), c.amount - 1) << names;
                EXPECT_EQ(early["saveDataPo"]["bagItemPoList"].size(), 0u);
                EXPECT_EQ(paid["saveDataPo"]["bagItemPoList"].size(), static_cast<std::size_t>(c.amount));
                // Saved with the grant: the stored record has them.
                EXPECT_EQ(exported()["bagItemPoList"].size(), static_cast<std::size_t>(c.amount));
            }
        }
    }
}

TEST_F(AdvertScriptTest, AnOfferAnsweredNoDropsItsDrawAndATapAsksAgain) {
    const auto offers = scan();
    const int k = firstMinute(offers, "bgImage3");
    ASSERT_GT(k, 0);
    import(newWorld());
    // The refusal comes 0.6 s after the first tap and the second tap 0.6 s after the refusal. All
    // of it fits well inside the minute, so no new offer has taken the place of this one.
    const RunResult r = play(minutes(k) +
                             "tap AdPanel/bgImage3\nwait 0.6\ntap MsgBoxUI/tipBox2/tipBox2_cancelButton\n"
                             "wait 0.6\ntap AdPanel/bgImage3\nwait 0.6\nstate " +
                             path("again.json") + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const json s = state("again.json");
    EXPECT_EQ(text(s, "MsgBoxUI", "tipBox2_contentText"), "Watch an ad to get 4 items?");
    // Asking twice must neither give items nor, as the next check shows, count as a viewing.
    EXPECT_EQ(s["saveDataPo"]["bagItemPoList"].size(), 0u);
    EXPECT_EQ(achi(s, 11), 0);
}

TEST_F(AdvertScriptTest, FreeBoxInEveryAdvertMode) {
    struct Case {
        const char* mode;
        const char* lang;
        // Whether an advert is loaded 6 s into the run, before the shop is opened. Skip is ready
        // and still grants nothing, so being ready and being paid are checked apart.
        bool ready;
        bool granted;
        const char* tip;  // the tip shown instead, or ""
        // Looked up only in the cases without a tip, where it must occur exactly once.
        const char* traceEvent;
        bool banner;
    } cases[] = {
        {"instant", "en", true, true, "", "adComplete", true},
        {"skip", "en", true, false, "", "adSkip", true},
        {"fail", "en", false, false, "The ad is not ready", "", false},
        {"fail", "zh", false, false, "广告没有准备好", "", false},
        {"never", "en", false, false, "The ad is not ready", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.lang);
        import(newWorld());
        // A case that wrote no trace would otherwise be judged by the events of the one before it.
        std::filesystem::remove(dir / "trace.jsonl");
        // 6 s give the banner time to be checked and shown before the first state is taken. The
        // second after the tap covers the 0.7 s wait, so after.json shows the box already opened
        // if it was granted.
        const RunResult r =
            play("wait 6\nstate " + path("before.json") +
                     "\ntap shopButton\nwait 0.6\ntap ShopManager/image1_adButton\nwait 1\nstate " +
                     path("after.json") + "\n",
                 c.mode, c.lang, traceArg());
        ASSERT_EQ(r.status, 0) << r.out;
        const json before = state("before.json"), after = state("after.json");
        EXPECT_EQ(before["adverts"]["loadSuccess"].get<bool>(), c.ready);
        EXPECT_EQ(before["adverts"]["bannerShown"].get<bool>(), c.banner);
        EXPECT_EQ(before["HouseBannerPanel"]["active"].get<bool>(), c.banner);
        const auto& rec = after["saveDataPo"];
        EXPECT_EQ(rec["AchiDataPo"]["shop_buy1_count"], c.granted ? 1 : 0);
        EXPECT_EQ(rec["bagItemPoList"].empty(), !c.granted);
        EXPECT_EQ(achi(after, 11), c.granted ? 1 : 0);
        // The price shown goes from 100 to 110 after one box, so a box got by advert moves the
        // price together with shop_buy1_count.
        EXPECT_EQ(text(after, "ShopManager", "image1_priceText"), c.granted ? "110" : "100");
        EXPECT_EQ(after["ShopBagPanel"]["active"].get<bool>(), c.granted);
        // A tip stands for the case without a loaded advert: the service must not have been asked
        // to show anything. Without a tip there is one showing and one outcome for it.
        if (*c.tip) {
            EXPECT_TRUE(after["MsgBoxUI"]["active"].get<bool>());
            EXPECT_EQ(text(after, "MsgBoxUI", "tipBox1_contentText"), c.tip);
            EXPECT_TRUE(events("adShow").empty());
        } else {
            EXPECT_EQ(events("adShow").size(), 1u);
            ASSERT_EQ(events(c.traceEvent).size(), 1u);
            EXPECT_EQ(events(c.traceEvent)[0]["unit"], "Rewarded_Android");
        }
        if (std::string(c.mode) == "skip") {
            EXPECT_EQ(events("adSkip")[0]["state"], "skipped");
        }
    }
}

TEST_F(AdvertScriptTest, HouseAdvertPaysOnlyWhenClosedAfterItsCountdown) {
    for (const std::string lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        import(newWorld());
        // One run with two showings. The first is closed 1.2 s in, before the 5 s countdown is
        // over, and the second after 5.1 s, just past it. The last two states come 0.5 s and 0.9 s
        // after the second closing, on both sides of the wait before the reward.
        const RunResult r =
            play("wait 1\ntap shopButton\nwait 0.6\ntap ShopManager/image1_adButton\nwait 1.2\nscreenshot " +
                     shot("house-advert-" + lang + ".png") + "\nstate " + path("up.json") +
                     "\ntap HouseAdPanel/closeButton\nwait 1\nstate " + path("skipped.json") +
                     "\ntap ShopManager/image1_adButton\nwait 5.1\nscreenshot " +
                     shot("house-advert-done-" + lang + ".png") + "\nstate " + path("due.json") +
                     "\ntap HouseAdPanel/closeButton\nwait 0.5\nstate " + path("early.json") +
                     "\nwait 0.4\nstate " + path("paid.json") + "\n",
                 "house", lang);
        ASSERT_EQ(r.status, 0) << r.out;
        const json up = state("up.json"), skipped = state("skipped.json"), due = state("due.json"),
                   early = state("early.json"), paid = state("paid.json");
        const bool en = lang == "en";
        EXPECT_TRUE(up["adverts"]["houseShowing"].get<bool>());
        EXPECT_TRUE(up["HouseAdPanel"]["active"].get<bool>());
        // 1.2 s into a countdown of 5 s leaves 3.8 s, shown rounded up as 4.
        EXPECT_EQ(text(up, "HouseAdPanel", "countdownText"), en ? "Reward in 4 s" : "4秒后可领取奖励");
        EXPECT_EQ(text(up, "HouseAdPanel", "card_badge"), en ? "AD" : "广告");
        EXPECT_EQ(text(up, "HouseAdPanel", "card_title"),
                  en ? "Aboard the Starboat: Crystal" : "星舟推荐：水晶");
        // Closed before the countdown: skipped, nothing given, the advert still loaded.
        EXPECT_FALSE(skipped["HouseAdPanel"]["active"].get<bool>());
        EXPECT_TRUE(skipped["adverts"]["loadSuccess"].get<bool>());
        EXPECT_EQ(skipped["saveDataPo"]["bagItemPoList"].size(), 0u);
        EXPECT_EQ(achi(skipped, 11), 0);
        // The next showing presents the next machine, and says when the reward is due.
        EXPECT_EQ(text(due, "HouseAdPanel", "card_title"),
                  en ? "Aboard the Starboat: Iron Furnace" : "星舟推荐：铁炉");
        EXPECT_EQ(text(due, "HouseAdPanel", "countdownText"),
                  en ? "Reward ready, you may close" : "奖励已就绪，可以关闭");
        EXPECT_EQ(achi(early, 11), 1);
        EXPECT_EQ(early["saveDataPo"]["bagItemPoList"].size(), 0u);
        EXPECT_GE(paid["saveDataPo"]["bagItemPoList"].size(), 1u);
        EXPECT_EQ(paid["saveDataPo"]["AchiDataPo"]["shop_buy1_count"], 1);
        EXPECT_TRUE(paid["ShopBagPanel"]["active"].get<bool>());
    }
}

TEST_F(AdvertScriptTest, NoOffersWithCloseAdOrWithoutALoadedAdvert) {
    // An assets folder of our own whose advert settings stop the offers.
    const auto assets = dir / "assets";
    // The whole folder is copied because the run takes all its assets from the path given, and the
    // shipped settings stay as they are.
    std::filesystem::copy(std::filesystem::path(SB_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    // Parsed completely before the same path is opened for writing below, since opening it empties
    // the file.
    json ads = json::parse(std::ifstream(assets / "world" / "ads.json"));
    ads["offers"]["closeAd"] = true;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program reads the file.
    std::ofstream(assets / "world" / "ads.json") << ads.dump();
    // Offers can be absent for two reasons, and each case has just one of them: the switch is on
    // while adverts load, or the switch is off and no advert ever loads.
    struct Case {
        const char* mode;
        std::string extra;
        bool closeAd;
    } cases[] = {{"instant", "--assets " + assets.string(), true}, {"never", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        import(newWorld());
        std::string script;
        // The waits are those of minutes(), with a state after each of the first four ticks.
        for (int k = 1; k <= 4; ++k)
            script += (k == 1 ? "wait 61\n" : "wait 60\n") + std::string("state ") +
                      path("m" + std::to_string(k) + ".json") + "\n";
        // The other advert uses are untouched by the switch.
        script += "tap shopButton\nwait 0.6\ntap ShopManager/image1_adButton\nwait 1\nstate " +
                  path("box.json") + "\n";
        const RunResult r = play(script, c.mode, "en", c.extra);
        ASSERT_EQ(r.status, 0) << r.out;
        for (int k = 1; k <= 4; ++k) {
            const json s = state("m" + std::to_string(k) + ".json");
            EXPECT_TRUE(s["adverts"]["offer"].is_null()) << k;
            EXPECT_EQ(s["adverts"]["closeAd"].get<bool>(), c.closeAd);
        }
        // With the switch on, the shop's free box must still pay in instant mode. In never mode
        // there is no advert to pay for it.
        const bool granted = std::string(c.mode) == "instant";
        EXPECT_EQ(state("box.json")["saveDataPo"]["bagItemPoList"].empty(), !granted);
    }
}
