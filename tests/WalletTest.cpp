/*
 * Checks how payments and gains change the money, diamond and iron balances, which events they
 * raise and when the record is marked and saved. The fixture hooks a logger onto six balance
 * events, and the tests compare the shared list of "name before->after" strings, so order and
 * amounts are both pinned. Starting balances are either those left by load() or written straight
 * into the record through rec().
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "rewards/AchiProgress.h"

namespace {
class WalletTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Listeners are attached after this call, so nothing raised during loading reaches the
        // list.
        load();
        // Builds one listener per event name. Each keeps a plain pointer to the name, which is
        // fine for string literals, and appends to this fixture's list.
        auto log = [this](const char* name) {
            return [this, name](int32_t before, int32_t after) {
                events.push_back(std::string(name) + " " + std::to_string(before) + "->" +
                                 std::to_string(after));
            };
        };
        dm->addMoneyAction.add(log("addMoney"));
        dm->costMoneyAction.add(log("costMoney"));
        dm->addDiamondAction.add(log("addDiamond"));
        dm->costDiamondAction.add(log("costDiamond"));
        dm->addIronAction.add(log("addIron"));
        dm->costIronAction.add(log("costIron"));
    }
    SaveDataPo& rec() { return *dm->saveDataPo; }
    // A type with no entry reads as 0, the same as an entry without progress.
    int32_t progress(AchiType t) {
        const AchiPo* p = AchiProgress::getAchiByType(t);
        return p ? p->dataCount : 0;
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(WalletTest, SinglePaymentsPayExactlyWhatTheBalanceCovers) {
    // One more than the starting 1000: refused with no event and no save mark.
    EXPECT_FALSE(dm->CostMoney(1001));
    EXPECT_EQ(rec().money, 1000);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(dm->isDirty());
    EXPECT_TRUE(dm->CostMoney(1000));
    EXPECT_EQ(rec().money, 0);
    EXPECT_EQ(events, std::vector<std::string>{"costMoney 1000->0"});
    // Marked for the end of the frame, not written at once.
    EXPECT_TRUE(dm->isDirty());
    EXPECT_EQ(dm->saveCount(), 0);
    EXPECT_FALSE(dm->CostDiamond(1));
    EXPECT_FALSE(dm->CostIron(1));
    // A price of 0 is covered even by an empty balance.
    EXPECT_TRUE(dm->CostIron(0));
}

TEST_F(WalletTest, CombinedPaymentIsAllOrNothing) {
    // The first three numbers are the balances before the call, the next three the prices.
    struct Case {
        int32_t money, diamond, iron;
        int32_t gold, dia, ir;
        bool paid;
        std::vector<std::string> events;
    };
    // In the third row money and diamonds suffice but iron is one short (99 of 100), so nothing at
    // all is taken.
    const Case cases[] = {
        {3999, 0, 0, 4000, 0, 0, false, {}},
        {4000, 0, 0, 4000, 0, 0, true, {"costMoney 4000->0"}},
        {60000, 100, 99, 50000, 100, 100, false, {}},
        {60000,
         100,
         100,
         50000,
         100,
         100,
         true,
         {"costMoney 60000->10000", "costDiamond 100->0", "costIron 100->0"}},
        {5, 5, 5, 0, 0, 0, true, {}},
        {5, 5, 5, -3, 0, 0, true, {}},  // nothing at or below zero is checked or paid
    };
    for (const auto& c : cases) {
        rec().money = c.money;
        rec().diamond = c.diamond;
        rec().iron = c.iron;
        events.clear();
        // Clears the mark left by a paid case before, so isDirty() below tells of this payment
        // alone.
        dm->flushIfDirty();
        EXPECT_EQ(dm->Cost(c.gold, c.dia, c.ir), c.paid) << c.gold;
        EXPECT_EQ(events, c.events) << c.gold;
        // A successful call marks the record even when nothing was deducted, as in the last two
        // rows.
        EXPECT_EQ(dm->isDirty(), c.paid) << c.gold;
        if (!c.paid) {
            EXPECT_EQ(rec().money, c.money);
            EXPECT_EQ(rec().diamond, c.diamond);
            EXPECT_EQ(rec().iron, c.iron);
        }
    }
}

TEST_F(WalletTest, GainsRaiseTheirEventCountOneGainAndSave) {
    dm->AddMoney(250);
    EXPECT_EQ(events, std::vector<std::string>{"addMoney 1000->1250"});
    // The step is one per gain, whatever the amount: 250 money counts once.
    EXPECT_EQ(progress(AchiType::GetMoney), 1);
    // The achievement step and the gain both mark the record; it is written once, when flushed.
    EXPECT_EQ(dm->saveCount(), 0);
    EXPECT_TRUE(dm->flushIfDirty());
    EXPECT_FALSE(dm->flushIfDirty());
    EXPECT_EQ(dm->saveCount(), 1);
    SaveDataPo stored;
    std::string json, why;
    ASSERT_TRUE(DataManager::readStored(kDevice, stored, json, why)) << why;
    EXPECT_EQ(stored.money, 1250);
    dm->AddDiamond(7);
    dm->AddIron(9);
    EXPECT_EQ(rec().diamond, 7);
    EXPECT_EQ(rec().iron, 9);
    EXPECT_EQ(progress(AchiType::GetDiamond), 1);
    EXPECT_EQ(progress(AchiType::GetIron), 1);
    dm->AddMoneyAndDiamond();
    // Adds 2000 money and 300 diamonds: 1250 becomes 3250 and 7 becomes 307.
    EXPECT_EQ(rec().money, 3250);
    EXPECT_EQ(rec().diamond, 307);
    EXPECT_EQ(events.size(), 3u);  // AddMoneyAndDiamond raises nothing
    EXPECT_EQ(progress(AchiType::GetMoney), 2);
    EXPECT_EQ(progress(AchiType::GetDiamond), 2);
}

TEST_F(WalletTest, ListenersRunInOrderAndNegativeAmountsAreNotRejected) {
    std::vector<int> order;
    dm->addMoneyAction.clear();
    dm->addMoneyAction.add([&](int32_t, int32_t) { order.push_back(1); });
    dm->addMoneyAction.add([&](int32_t, int32_t) { order.push_back(2); });
    dm->AddMoney(-100);
    EXPECT_EQ(rec().money, 900);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // A negative price passes the balance check and is subtracted, so 900 - (-100) gives 1000.
    // Cost() skips such prices instead.
    EXPECT_TRUE(dm->CostMoney(-100));
    EXPECT_EQ(rec().money, 1000);
}

TEST_F(WalletTest, BalancesSaturateAtTheLimits) {
    rec().money = INT32_MAX - 5;
    dm->AddMoney(100);
    EXPECT_EQ(rec().money, INT32_MAX);
    rec().diamond = INT32_MIN + 1;
    dm->AddDiamond(-10);
    EXPECT_EQ(rec().diamond, INT32_MIN);
    rec().iron = INT32_MAX;
    EXPECT_TRUE(dm->CostIron(-10));
    EXPECT_EQ(rec().iron, INT32_MAX);
    rec().money = 0;
    // 0 - INT32_MIN is 2147483648, one above INT32_MAX, so the balance stops at the limit instead
    // of wrapping.
    EXPECT_TRUE(dm->CostMoney(INT32_MIN));
    EXPECT_EQ(rec().money, INT32_MAX);
}
