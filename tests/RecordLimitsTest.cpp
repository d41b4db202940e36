// A stored record whose lists are longer than play can make them: the first entries up to each list's
// limit come to life, the rest stay in the record as they are.
#include "ShipFixture.h"
#include "core/SaveJson.h"
#include "platform/Host.h"
#include "rewards/AchiProgress.h"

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
