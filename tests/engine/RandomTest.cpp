/*
 * Checks the bounds and the repeatability of integer and float draws. The tests share the one
 * generator behind Random::shared(), so those whose outcome depends on the numbers drawn seed it
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"

using engine::Random;

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndCoverTheRest) {
    Random& r = Random::shared();
    r.seed(7);
    std::set<int> seen;
    // 2000 draws over four values make it practically certain that each one turns up, and that 6
    // would too if it could.
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(2, 6));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST(RandomTest, FloatDrawsStayWithinBothBounds) {
    Random& r = Random::shared();
    r.seed(7);
    float lo = 10, hi = 10;
    for (int i = 0; i < 20000; ++i) {
        float v = r.range(10.0f, 15.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v == 10.0f ? 10.0f : v);
        ASSERT_GE(v, 10.0f);
        ASSERT_LE(v, 15.0f);
    }
    EXPECT_LT(lo, 10.01f);
    EXPECT_GT(hi, 14.99f);
}

TEST(RandomTest, EmptyOrInvertedRangesReturnTheLowerBound) {
    Random& r = Random::shared();
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, -1), 4);
    EXPECT_EQ(r.range(1, -1), 1);
    EXPECT_EQ(r.range(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random& r = Random::shared();
    r.seed(42);
    int a = r.range(0, 1000000);
    float b = r.range(0.0f, 1.0f);
    // Seeding again rewinds the generator, so the same two calls must follow in the same order.
    r.seed(42);
    EXPECT_EQ(r.range(0, 1000000), a);
    EXPECT_EQ(r.range(0.0f, 1.0f), b);
}
