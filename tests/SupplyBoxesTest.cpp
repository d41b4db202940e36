// The rules of the supply boxes: the ordinary price by boxes taken, and the two box kinds' item counts.
#include <gtest/gtest.h>

#include <array>

#include "GameFixture.h"
#include "rewards/SupplyBoxes.h"

namespace {
class SupplyBoxesTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        load();
    }
    // Shares of 1, 2, 3 and 4 items over many boxes.
    static std::array<double, 5> shares(int32_t (*count)()) {
        constexpr int kBoxes = 40000;
        std::array<double, 5> n{};
        for (int i = 0; i < kBoxes; ++i) {
            const int32_t c = count();
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 4);
            n[static_cast<std::size_t>(c)] += 1.0 / kBoxes;
        }
        return n;
    }
};
}  // namespace

TEST_F(SupplyBoxesTest, OrdinaryPriceByBoxesTaken) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 100}, {1, 110}, {3, 130}, {1000, 10100}, {2147483647, 2147483647}};
    for (const auto& [taken, price] : cases) {
        dm->saveDataPo->AchiDataPo.shop_buy1_count = taken;
        EXPECT_EQ(SupplyBoxes::basePrice(), price) << taken;
    }
}

TEST_F(SupplyBoxesTest, TheTwoBoxKindsSplitTheirCountsDifferently) {
    struct Case {
        const char* kind;
        int32_t (*count)();
        double middle;  // the share of 2 or 3 items
        double edge;    // the share of 1, and of 4
    } cases[] = {{"ordinary", &SupplyBoxes::baseCount, 0.85, 0.075},
                 {"advanced", &SupplyBoxes::advancedCount, 0.65, 0.175}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto n = shares(c.count);
        EXPECT_NEAR(n[2] + n[3], c.middle, 0.01);
        EXPECT_NEAR(n[1], c.edge, 0.01);
        EXPECT_NEAR(n[4], c.edge, 0.01);
        EXPECT_NEAR(n[2], n[3], 0.015);
    }
}
