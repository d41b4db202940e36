// A stored record whose lists are longer than play can make them: the first entries up to each list's
// limit come to life, the rest stay in the record as they are. A record whose counters stand at the
// 32-bit limit: they stay there.
#include <climits>

#include "ShipFixture.h"
#include "core/BuildPanelPo.h"
#include "core/SaveJson.h"
#include "crew/RandomEventAI.h"
#include "machines/Research.h"
#include "platform/Host.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"
#include "rewards/AchiProgress.h"
#include "rewards/SupplyBoxes.h"
#include "rewards/panels/AchiItem.h"
#include "rewards/panels/AchiPanel.h"
#include "rewards/panels/ShopManager.h"
#include "rewards/panels/SignPanel.h"

namespace {
class RecordLimitsTest : public ShipFixture {};
}  // namespace

TEST_F(RecordLimitsTest, CrewPastTheLimitStayInTheRecordButNotAboard) {
    const std::size_t stored = DataManager::kMaxCrew + 40;
    auto rec = craft({{0, 1}}, static_cast<int>(stored));
    rec->heroPoList.back()->exp = 4242;  // a marker past the limit
    start(rec);
    EXPECT_EQ(crew().size(), DataManager::kMaxCrew);
    DataManager::instance->markDirty();
    run(0.04);
    SaveDataPo back;
    std::string json, why;
    ASSERT_TRUE(DataManager::readStored(Host::device().deviceId, back, json, why)) << why;
    ASSERT_EQ(back.heroPoList.size(), stored);
    EXPECT_EQ(back.heroPoList.back()->exp, 4242);
}

TEST_F(RecordLimitsTest, AchievementProgressStaysFindableInAnOverlongList) {
    auto rec = craft({{0, 1}}, 1);
    for (std::size_t i = 0; i < DataManager::kMaxAchievements + 5; ++i)
        rec->AchiPoList.push_back(AchiPo{99, 0, 0});
    start(rec);
    const std::size_t before = record().AchiPoList.size();
    for (int i = 0; i < 3; ++i) AchiProgress::addAchiByType(AchiType::GetIron, 2);
    // One new record, found again by every later step, and the old entries all kept.
    EXPECT_EQ(record().AchiPoList.size(), before + 1);
    ASSERT_NE(AchiProgress::getAchiByType(AchiType::GetIron), nullptr);
    EXPECT_EQ(AchiProgress::getAchiByType(AchiType::GetIron)->dataCount, 6);
}

// A record whose counters stand at the 32-bit limit: every step that would raise one leaves it there, and
// the prices, rewards and texts made from it stay at their top. Under the sanitizer build a counter that
// wrapped would stop the test with undefined behaviour.
TEST_F(RecordLimitsTest, CountersAtTheLimitStayThereAndSoDoTheAmountsMadeFromThem) {
    constexpr int32_t kTop = INT32_MAX;
    auto rec = craft({{0, 1}}, 1);
    rec->isFirst = 1;
    rec->money = 0;
    rec->diamond = 0;
    rec->sign_times = kTop;
    rec->AchiDataPo.shop_buy1_count = kTop;
    rec->AchiDataPo.shop_buy2_count = kTop - 3;
    rec->AchiDataPo.defense_success_count = kTop;
    rec->AchiDataPo.defense_total_count = kTop;
    BuildPanelPo research;
    research.machineType = 0;
    research.totalYanjiuCount = research.totalFailCount = research.failCount = kTop;
    research.successCount = research.haveCount = kTop;
    rec->buildPanelPoList.push_back(research);
    rec->AchiPoList.push_back(AchiPo{static_cast<int32_t>(AchiType::GetMoney), kTop, kTop});
    rec->AchiPoList.push_back(AchiPo{static_cast<int32_t>(AchiType::Kills), kTop - 1, kTop});
    start(rec);
    DataManager& dm = *DataManager::instance;
    auto counters = [&] {
        const SaveDataPo& r = record();
        const BuildPanelPo& b = r.buildPanelPoList.front();
        return std::vector<int32_t>{r.sign_times,
                                    r.AchiDataPo.shop_buy1_count,
                                    r.AchiDataPo.shop_buy2_count,
                                    r.AchiDataPo.defense_success_count,
                                    r.AchiDataPo.defense_total_count,
                                    b.totalYanjiuCount,
                                    b.successCount,
                                    b.haveCount};
    };

    // Boxes: the ordinary price stays at its top, a free box and ten advanced ones leave both counts there.
    EXPECT_EQ(SupplyBoxes::basePrice(), kTop);
    SupplyBoxes::openBase();
    SupplyBoxes::openAdvanced(10);
    EXPECT_EQ(record().AchiDataPo.shop_buy1_count, kTop);
    EXPECT_EQ(record().AchiDataPo.shop_buy2_count, kTop);
    EXPECT_EQ(SupplyBoxes::basePrice(), kTop);
    ShopManager::instance->renderAuto();
    EXPECT_EQ(ShopManager::instance->image1_priceText->text, "2147483647");

    // Sign-in: today's and tomorrow's rewards at their top, the count stays.
    EXPECT_EQ(SignPanel::todayReward(kTop), kTop);
    EXPECT_EQ(SignPanel::nextReward(kTop), kTop);
    EXPECT_EQ(SignPanel::todayReward(4), 1000);
    SignPanel::instance->gain(2);
    EXPECT_EQ(record().diamond, kTop);

    // Research at the top of every counter (the balance pays whatever it asks).
    dm.saveDataPo->money = kTop;
    for (int i = 0; i < 4; ++i) {
        dm.saveDataPo->diamond = kTop;
        EXPECT_NE(Research::attempt(0), Research::Outcome::ShortBalance);
    }

    // A raid ends, beaten: both defence counts stay.
    RandomEventAI::instance->isFilght = true;
    run(0.04);
    EXPECT_EQ(counters(), std::vector<int32_t>(8, kTop));

    // Achievements: the gold row claimed 2147483647 times shows its capped target and offers no claim.
    AchiPanel::instance->open();
    run(1.2);
    AchiItem& gold = *AchiPanel::instance->AchiItemList.at(0);
    EXPECT_EQ(gold.descText->text, "Get 2147483647 gold(2147483647)");
    EXPECT_EQ(gold.barBgImage_text->text, "2147483647/2147483647");
    EXPECT_FALSE(gold.getButton->interactable);
    const int32_t diamonds = record().diamond = 0;
    gold.onGet();
    // One claim short of the limit: the last claim counts, then the row is finished.
    AchiItem& kills = *AchiPanel::instance->AchiItemList.at(5);
    EXPECT_TRUE(kills.getButton->interactable);
    kills.onGet();
    kills.onGet();
    EXPECT_EQ(AchiPanel::getAchiByType(AchiType::GetMoney)->gainCount, kTop);
    EXPECT_EQ(AchiPanel::getAchiByType(AchiType::Kills)->gainCount, kTop);
    EXPECT_EQ(record().diamond, diamonds + AchiItem::kClaim);
    EXPECT_FALSE(kills.getButton->interactable);
    EXPECT_FALSE(kills.aDButton->interactable);
}
