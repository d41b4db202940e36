/*
 * Checks the achievement definitions, the target each claim level asks for, and how progress
 * enters the saved record. The fixture loads the game data before every test. Target checks pass
 * calcSection() a throwaway record, so they leave the saved list alone, while the progress tests
 * go through addAchiByType().
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameFixture.h"
#include "rewards/AchiProgress.h"

namespace {
class AchievementTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        load();
    }
    static const AchiDef& def(AchiType t) {
        // A missing definition throws instead of falling back to another one, so the test that
        // asked for it fails.
        for (const auto& d : AchiDef::all())
            if (d.achiType == t) return d;
        throw std::logic_error("no definition");
    }
    static int32_t target(AchiType t, int32_t gainCount) {
        AchiPo po;
        po.achiType = static_cast<int32_t>(t);
        po.gainCount = gainCount;
        // No test expects -1, so a calcSection() that left need unset would show up as a failure.
        int32_t need = -1;
        AchiProgress::calcSection(def(t), po, need);
        return need;
    }
};
}  // namespace

TEST_F(AchievementTest, TwelveDefinitionsInListOrder) {
    const auto& all = AchiDef::all();
    ASSERT_EQ(all.size(), 12u);
    // The list position must equal the enum's number; the play-time test relies on this when it
    // takes all()[8].
    for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<int>(all[static_cast<std::size_t>(i)].achiType), i);
    EXPECT_EQ(all[0].cname, "获得{0}金币");
    EXPECT_EQ(all[11].ename, "Watch ad {0} times");
}

TEST_F(AchievementTest, TargetsByLevel) {
    struct Case {
        AchiType type;
        std::vector<int32_t> targets;  // for gainCount 0, 1, 2
    };
    const Case cases[] = {
        {AchiType::GetMoney, {1000, 2000, 3000}},
        {AchiType::GetDiamond, {200, 300, 400}},
        {AchiType::GetIron, {200, 300, 400}},
        {AchiType::HaveHeros, {5, 7, 9}},
        {AchiType::HaveMachine, {3, 4, 5}},
        {AchiType::Kills, {20, 30, 40}},
        {AchiType::Yanjiu研究, {5, 10, 15}},
        {AchiType::Up升级机器, {5, 10, 15}},
        {AchiType::PlayDuration游戏时长, {3600, 7200, 10800}},
        {AchiType::SignTimes, {1, 2, 3}},
        {AchiType::GetOfflineTimes, {1, 2, 3}},
        {AchiType::WatchADs, {3, 5, 7}},
    };
    // The level is n = gainCount + 1, so g = 0 is the target of the first claim. HaveHeros asks
    // for 5 there and 2 more with each further claim.
    for (const auto& c : cases)
        for (int g = 0; g < 3; ++g) EXPECT_EQ(target(c.type, g), c.targets[static_cast<std::size_t>(g)]) << g;
}

TEST_F(AchievementTest, PowerTermAndHugeTargets) {
    // The first number weighs 2^n, the second weighs n and the third is the constant. For n = 3
    // the sum is 11.5 and the expected target 11, so the fraction is dropped.
    AchiDef d(1.0f, 0.5f, 2.0f, AchiType::Kills, "", "");
    AchiPo po;
    int32_t need = 0;
    po.gainCount = 2;  // n = 3: 2 + 1.5 + 8
    AchiProgress::calcSection(d, po, need);
    EXPECT_EQ(need, 11);
    po.gainCount = 40;  // 2^41 does not fit: the target stops at the limit
    AchiProgress::calcSection(d, po, need);
    EXPECT_EQ(need, INT32_MAX);
}

// Past 1023 claims 2^n no longer fits a double: a definition without a power term keeps its linear
// target, one with a power term stops at the limit, and so does a linear target that outgrows 32 bits.
TEST_F(AchievementTest, TargetsFromThe1023rdClaimOn) {
    // A gainCount of 1022 is the last whose 2^n, 2^1023, is finite in a double; 1023 is the first
    // to need 2^1024. The play-time row with 600000 claims comes to 3600 * 600001 = 2160003600,
    // just past INT32_MAX, and so stops at the limit.
    struct Case {
        AchiType type;
        int32_t gainCount, target;
    } cases[] = {
        {AchiType::SignTimes, 1022, 1023},
        {AchiType::SignTimes, 1023, 1024},
        {AchiType::SignTimes, 1024, 1025},
        {AchiType::SignTimes, 5000, 5001},
        {AchiType::SignTimes, INT32_MAX - 1, INT32_MAX},
        {AchiType::SignTimes, INT32_MAX, INT32_MAX},  // level 2^31, not a wrapped one
        {AchiType::GetMoney, 1023, 1024000},
        {AchiType::GetDiamond, 1023, 102500},
        {AchiType::WatchADs, 1500, 3003},
        {AchiType::PlayDuration游戏时长, 1023, 3686400},
        {AchiType::PlayDuration游戏时长, 600000, INT32_MAX},
        {AchiType::GetMoney, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(target(c.type, c.gainCount), c.target)
            << "type " << static_cast<int>(c.type) << " claims " << c.gainCount;
    // Only the power term is set here, so the limit cannot come from a linear part.
    AchiDef power(1.0f, 0.0f, 0.0f, AchiType::Kills, "", "");
    AchiPo po;
    int32_t need = 0;
    for (int32_t claims : {1023, 5000, INT32_MAX}) {
        po.gainCount = claims;
        AchiProgress::calcSection(power, po, need);
        EXPECT_EQ(need, INT32_MAX) << claims;
    }
}

TEST_F(AchievementTest, ProgressMakesTheRecordOnFirstUseAndSaves) {
    EXPECT_EQ(AchiProgress::getAchiByType(AchiType::SignTimes), nullptr);
    // Taken before the first change, to show that adding progress marks the data dirty without
    // saving right away.
    const int saves = dm->saveCount();
    AchiPo& po = AchiProgress::addAchiByType(AchiType::SignTimes, 1);
    EXPECT_EQ(po.dataCount, 1);
    EXPECT_EQ(po.gainCount, 0);
    EXPECT_EQ(dm->saveCount(), saves);  // written at the end of the frame
    EXPECT_TRUE(dm->isDirty());
    EXPECT_EQ(target(AchiType::SignTimes, po.gainCount), 1);  // claimable
    AchiProgress::addAchiByType(AchiType::Kills, 5);
    // A second call for a type adds to its existing record, 1 + 2 = 3, so the list below holds two
    // records after three calls.
    EXPECT_EQ(AchiProgress::addAchiByType(AchiType::SignTimes, 2).dataCount, 3);
    EXPECT_EQ(dm->saveDataPo->AchiPoList.size(), 2u);
    EXPECT_TRUE(dm->flushIfDirty());
    // Counted again after a fresh load, so the records must have come through the flush.
    EXPECT_EQ(load().saveDataPo->AchiPoList.size(), 2u);
}

TEST_F(AchievementTest, PlayTimeReachesItsFirstTargetWithThe117thStep) {
    int steps = 0;
    int32_t need = 0;
    // The loop ends because nothing is claimed and the target stays at 3600: 116 steps of 31 give
    // 3596, and the 117th gives 3627.
    while (true) {
        const AchiPo& po = AchiProgress::addAchiByType(AchiType::PlayDuration游戏时长, 31);
        ++steps;
        AchiProgress::calcSection(AchiDef::all()[8], po, need);
        if (po.dataCount >= need) break;
    }
    EXPECT_EQ(steps, 117);
}
