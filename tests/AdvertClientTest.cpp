// The rewarded-advert client, its service start-up and the banner, against a service the test answers by
// hand and against the house service in each of its modes.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "UiFixture.h"
#include "platform/AdService.h"
#include "platform/HouseAdService.h"
#include "platform/ui/Label.h"
#include "rewards/AchiProgress.h"
#include "rewards/AdsInitializer.h"
#include "rewards/BannerAdExample.h"
#include "rewards/RewardedAdsButton.h"
#include "rewards/panels/AdPanel.h"
#include "rewards/panels/AdPanelLayout.h"
#include "ui/MsgBoxLayout.h"

namespace {
// Records every request; the test decides when and how each is answered.
class ManualAdService : public AdService {
  public:
    // Listeners are kept in the order of the requests, so index 0 is the first attempt. A test
    // answers a request by calling its callback, at the simulated moment it chooses.
    std::vector<InitListener> inits;
    std::vector<std::pair<std::string, LoadListener>> loads;
    std::vector<std::pair<std::string, ShowListener>> shows;
    std::string gameId;
    bool testMode = false;

    void initialize(const std::string& id, bool test, bool, InitListener l) override {
        gameId = id;
        testMode = test;
        inits.push_back(std::move(l));
    }
    // Stays false even after a test has called onComplete, so the start is reported through the
    // callback alone.
    bool isInitialized() const override { return false; }
    void load(const std::string& unit, LoadListener l) override { loads.emplace_back(unit, std::move(l)); }
    void show(const std::string& unit, ShowListener l) override { shows.emplace_back(unit, std::move(l)); }
    void loadBanner(const std::string&, BannerLoadListener) override {}
    bool bannerIsLoaded() const override { return false; }
    void showBanner(const std::string&, BannerPosition) override {}
    void hideBanner() override {}
};

class AdvertClientTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        load();
    }
    // The service is a local of the test body and is gone by now, so the pointer to it is cleared
    // before the base fixture takes down the rest.
    void TearDown() override {
        AdService::install(nullptr);
        UiFixture::TearDown();
    }

    // The client objects as the game builds them, against `service`.
    void build(AdService& service) {
        AdService::install(&service);
        // Made inactive so the settings are in place when its creation step runs.
        GameObject& ads = world->create("AdsManager");
        ads.setActive(false);
        client = &ads.addComponent<RewardedAdsButton>();
        client->_androidAdUnitId = "Rewarded_Android";
        client->_iOsAdUnitId = "Rewarded_iOS";
        banner = &ads.addComponent<BannerAdExample>();
        banner->_androidAdUnitId = "Banner_Android";
        banner->_bannerPosition = AdService::BannerPosition::TopCenter;
        init = &ads.addComponent<AdsInitializer>();
        init->_androidGameId = "5100001";
        init->_iOsGameId = "5100000";
        ads.setActive(true);
        // One frame lets the new components start. With ManualAdService the first initialize
        // request has arrived when this returns, which is why tests may read inits[0] straight
        // away.
        step(kFrame);
    }

    // An achievement without a record reads as zero, so a test can compare counts before the first
    // viewing.
    int32_t watched() {
        AchiPo* po = AchiProgress::getAchiByType(AchiType::WatchADs);
        return po ? po->dataCount : 0;
    }

    // These three point into the AdsManager object made by build(). They are null before it and
    // stale once that object is destroyed; a further build() sets them anew.
    RewardedAdsButton* client = nullptr;
    BannerAdExample* banner = nullptr;
    AdsInitializer* init = nullptr;
    int rewards = 0;
};
}  // namespace

TEST_F(AdvertClientTest, StartRetriesEvery15SecondsThenLoadsWithTheAndroidNames) {
    ManualAdService s;
    build(s);
    ASSERT_EQ(s.inits.size(), 1u);
    EXPECT_EQ(s.gameId, "5100001");
    EXPECT_TRUE(s.testMode);
    s.inits[0].onFailed("offline");
    // 14.9 s and then 15.1 s bracket the retry: no second attempt at the first check, one at the
    // next.
    step(14.9);
    EXPECT_EQ(s.inits.size(), 1u);
    step(0.2);
    ASSERT_EQ(s.inits.size(), 2u);
    EXPECT_TRUE(s.loads.empty());  // nothing is loaded before the service has started
    // The load follows within this very call, as no step lies between the answer and the check of
    // loads.
    s.inits[1].onComplete();
    EXPECT_TRUE(init->isReady);
    ASSERT_EQ(s.loads.size(), 1u);
    EXPECT_EQ(s.loads[0].first, "Rewarded_Android");
    // 30 s would hold two more retry periods if the retry were still running.
    step(30);
    EXPECT_EQ(s.inits.size(), 2u);  // started: no further attempts
}

TEST_F(AdvertClientTest, ReloadTickOnlyWhileNothingIsLoaded) {
    ManualAdService s;
    build(s);
    s.inits[0].onComplete();
    ASSERT_EQ(s.loads.size(), 1u);
    // The failed load leaves loadSuccess false, and that is the state in which the reload tick
    // asks again.
    s.loads[0].second.onFailed("Rewarded_Android", "no fill");
    EXPECT_FALSE(client->loadSuccess);
    step(19.9);
    EXPECT_EQ(s.loads.size(), 1u);
    step(0.2);
    ASSERT_EQ(s.loads.size(), 2u);  // the 20-second tick tries again
    s.loads[1].second.onLoaded("Rewarded_Android");
    EXPECT_TRUE(client->loadSuccess);
    EXPECT_TRUE(RewardedAdsButton::ready());
    // Three more reload ticks pass in 60 s, each of them with an advert in hand.
    step(60);
    EXPECT_EQ(s.loads.size(), 2u);  // one advert kept loaded, no reload while it is
}

TEST_F(AdvertClientTest, CompletedViewingCountsAtOnceRewardsOnce0_7SecondsLaterAndReloads) {
    ManualAdService s;
    build(s);
    s.inits[0].onComplete();
    s.loads[0].second.onLoaded("Rewarded_Android");
    // The reward is handed over as a callback. It runs neither here nor when the service reports
    // completion, but after the wait that follows.
    client->ShowAd([this] { ++rewards; });
    ASSERT_EQ(s.shows.size(), 1u);
    EXPECT_EQ(s.shows[0].first, "Rewarded_Android");
    EXPECT_EQ(watched(), 0);
    s.shows[0].second.onComplete("Rewarded_Android", AdService::CompletionState::Completed);
    EXPECT_EQ(watched(), 1);  // counted at completion, before the reward
    EXPECT_FALSE(client->loadSuccess);
    EXPECT_EQ(s.loads.size(), 2u);  // the next advert is asked for at once
    EXPECT_EQ(rewards, 0);
    // 0.66 s and then 0.74 s bracket the 0.7 s wait, with 0.04 s to spare on either side.
    step(0.66);
    EXPECT_EQ(rewards, 0);
    step(0.08);
    EXPECT_EQ(rewards, 1);
    step(5);
    EXPECT_EQ(rewards, 1);  // once and only once
}

TEST_F(AdvertClientTest, SkipsFailuresAndOtherUnitsGiveNothing) {
    struct Case {
        const char* what;
        std::string unit;
        int outcome;  // 0 completed, 1 skipped, 2 unknown, 3 failure
        // Whether the client still counts an advert as loaded after the answer. In these cases
        // only the show failure drops it, since a skipped or undetermined viewing leaves it
        // usable.
        bool loadedAfter;
    } cases[] = {
        {"skipped", "Rewarded_Android", 1, true},
        {"not determined", "Rewarded_Android", 2, true},
        {"another unit completed", "Interstitial", 0, true},
        {"show failure", "Rewarded_Android", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own service, so loads[0] and the last show belong to this case and to
        // the client that build() makes for it.
        ManualAdService s;
        build(s);
        s.inits[0].onComplete();
        s.loads[0].second.onLoaded("Rewarded_Android");
        const int32_t before = watched();
        rewards = 0;
        client->ShowAd([this] { ++rewards; });
        auto& l = s.shows.back().second;
        if (c.outcome == 3)
            l.onFailure(c.unit, "broken");
        else
            l.onComplete(c.unit, c.outcome == 0   ? AdService::CompletionState::Completed
                                 : c.outcome == 1 ? AdService::CompletionState::Skipped
                                                  : AdService::CompletionState::Unknown);
        // 2 s is well past the 0.7 s wait, so a reward that had been scheduled by mistake would
        // have run by now.
        step(2);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(watched(), before);
        EXPECT_EQ(client->loadSuccess, c.loadedAfter);
        // The client goes while its service still exists, and one frame passes before the next
        // case builds another AdsManager.
        world->destroy(client->gameObject());
        step(kFrame);
    }
}

TEST_F(AdvertClientTest, HouseServiceModes) {
    struct Case {
        HouseAdService::Mode mode;
        // Expected both right after build() and again after the showing: instant has reloaded by
        // then, skip has kept its advert, and the other two never had one.
        bool ready;
        int rewards;
        int32_t watched;
        bool bannerShown;
    } cases[] = {
        {HouseAdService::Mode::Instant, true, 1, 1, true},
        {HouseAdService::Mode::Skip, true, 0, 0, true},
        {HouseAdService::Mode::Fail, false, 0, 0, false},
        {HouseAdService::Mode::Never, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HouseAdService::modeName(c.mode));
        HouseAdService s(c.mode);
        // The count belongs to the test's record and not to the client rebuilt for each case.
        // Instant raises it by 1, so later cases must measure from their own start.
        const int32_t before = watched();
        build(s);
        EXPECT_EQ(client->loadSuccess, c.ready);
        step(6);  // the banner is checked every 2 seconds, with 3 more after the load request
        EXPECT_EQ(s.bannerShown(), c.bannerShown);
        EXPECT_EQ(banner->isShow, c.bannerShown);
        rewards = 0;
        client->ShowAd([this] { ++rewards; });  // callers test first; the client itself does not
        step(1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(watched() - before, c.watched);
        // Instant: the next advert is loaded at once; skip: the skipped one stays loaded.
        EXPECT_EQ(client->loadSuccess, c.ready);
        world->destroy(client->gameObject());
        step(kFrame);
        // Uninstalled while s is still alive; it is destroyed at the end of this round of the
        // loop.
        AdService::install(nullptr);
    }
}

TEST_F(AdvertClientTest, HouseAdvertReportsWhatItsPresenterSays) {
    HouseAdService s(HouseAdService::Mode::House);
    // Holds the closing callbacks of adverts now on screen. The test plays the viewer: an advert
    // stays open until its callback is called with an outcome.
    std::deque<std::function<void(AdService::CompletionState)>> open;
    s.setPresenter([&](const std::string&, std::function<void(AdService::CompletionState)> closed) {
        open.push_back(std::move(closed));
    });
    build(s);
    ASSERT_TRUE(client->loadSuccess);
    client->ShowAd([this] { ++rewards; });
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(s.showing());
    // Called before it is popped, because the callback lives in the queue and popping first would
    // destroy it.
    open.front()(AdService::CompletionState::Skipped);
    open.pop_front();
    step(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(client->loadSuccess);  // a skipped advert stays loaded
    client->ShowAd([this] { ++rewards; });
    ASSERT_EQ(open.size(), 1u);
    open.front()(AdService::CompletionState::Completed);
    step(1);
    EXPECT_EQ(rewards, 1);
    // Two showings, one of them completed: the skipped one adds nothing to the count.
    EXPECT_EQ(watched(), 1);
}

TEST_F(AdvertClientTest, WithoutAPresenterOrAServiceShowsFailSafely) {
    HouseAdService s(HouseAdService::Mode::House);
    build(s);
    ASSERT_TRUE(client->loadSuccess);
    // No presenter was set, so the house service has nothing to show the advert with. The client
    // is told of a failure and drops its loaded advert, as in the show failure case above.
    client->ShowAd([this] { ++rewards; });
    EXPECT_FALSE(client->loadSuccess);
    AdService::install(nullptr);
    client->ShowAd([this] { ++rewards; });
    step(2);
    EXPECT_EQ(rewards, 0);
}

// The offer amounts, from each button: the factor times 200, 20, 2 and 2.5 without fraction. A record
// grown far past play keeps its amounts at the 32-bit top and its item offers at the bag's limit rather
// than overflowing or drawing billions of items.
TEST_F(AdvertClientTest, OfferAmountsFromTheProgressFactorStayInRange) {
    HouseAdService s(HouseAdService::Mode::Instant);
    build(s);
    // The language is stored before MyI18N is reset, so that the panels built next and the
    // questions read below are in English.
    store.setInt("LanguageType", 0);
    MyI18N::resetForTests();
    // One blank entry gives the item offers something to draw from; the test looks at how many are
    // given, not at which.
    controller->BagItemBaseList.push_back(BagItem{});
    MsgBoxLayout::build(*canvasRoot);
    AdPanelLayout::build(*canvasRoot);
    step(kFrame);
    AdPanel* offers = AdPanel::instance;
    ASSERT_NE(offers, nullptr);
    // Clicks an offer and reads the question it raises. A label that cannot be found gives
    // "<missing>", which shows up as a plain mismatch and not as a null access.
    auto ask = [this, offers](int button) {
        offers->btns[static_cast<std::size_t>(button)]->click();
        auto* l = component<Label>("MsgBoxUI/tipBox2/tipBox2_contentText");
        return l ? l->text : std::string("<missing>");
    };
    // The new game's amounts fit a factor of 2.2: times 200 is 440, times 20 is 44, times 2 is 4.4
    // and so 4, times 2.5 is 5.5 and so 5. The grown record's 240000000 diamonds mean a factor of
    // 12000000. Times 200 that is 2400000000, above 2147483647, so the gold is held there, and
    // both item offers stop at 10000. Its experience alone sums to 6000000000, more than 32 bits
    // hold.
    struct Case {
        const char* world;
        std::vector<int32_t> exps, levels;
        const char* asks[4];
    } cases[] = {
        {"new game",
         {100},
         {1, 1},
         {"Watch ads to earn 440 gold?", "Watch ads to earn 44 diamonds?", "Watch an ad to get 4 items?",
          "Watch an ad to get 5 items?"}},
        {"grown past play",
         {2000000000, 2000000000, 2000000000},
         {},
         {"Watch ads to earn 2147483647 gold?", "Watch ads to earn 240000000 diamonds?",
          "Watch an ad to get 10000 items?", "Watch an ad to get 10000 items?"}},
    };
    // The lists are swapped in the live record without rebuilding the panel, so the offers must
    // work out their amounts from the record as it is when they are clicked.
    SaveDataPo& rec = *dm->saveDataPo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        rec.heroPoList.clear();
        rec.buildPoList.clear();
        for (int32_t e : c.exps) {
            auto h = std::make_shared<HeroPo>();
            h->exp = e;
            rec.heroPoList.push_back(h);
        }
        for (int32_t l : c.levels) {
            auto b = std::make_shared<BuildPo>();
            b->level = l;
            rec.buildPoList.push_back(b);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ask(i), c.asks[i]) << "bgImage" << i + 1;
    }
    // The capped item offer gives exactly the cap after the advert.
    const std::size_t before = rec.bagItemPoList.size();
    // The box still shows the last question asked, the fourth offer of the grown record, so
    // accepting it should give 10000 items. The second that follows covers the 0.7 s wait.
    ASSERT_TRUE(tap("MsgBoxUI/tipBox2/tipBox2_okButton"));
    step(1);
    EXPECT_EQ(rec.bagItemPoList.size() - before, static_cast<std::size_t>(AdPanel::kMaxOfferItems));
}
