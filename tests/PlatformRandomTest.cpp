/*
 * Checks the seeded generator: equal seeds give equal sequences, and drawn values stay inside
 * their ranges, where the integer range leaves out its upper bound and the float range is allowed
 * to reach it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesKeepTheirBounds) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        const float f = r.range(-2.0f, 5.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives its first argument back, so (9, 2) yields 9.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 2), 9);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()) <
                  std::numeric_limits<int32_t>::max(),
              true);
}
