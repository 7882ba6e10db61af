/*
 * Checks that integers stay inside their half-open range and repeat for the same seed, and that
 * floats stay in [0, 1).
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/random/Random.h"

TEST(RandomTest, RangeStaysInsideAndSeedRepeats) {
    engine::Random::Seed(7);
    std::vector<int> first;
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) {
        int n = engine::Random::Range(0, 5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        seen[n] = true;
        first.push_back(n);
    }
    // Both ends count: 0 and 4 must turn up among the 200 draws.
    for (bool s : seen) EXPECT_TRUE(s);
    engine::Random::Seed(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(engine::Random::Range(0, 5), first[i]);
}

TEST(RandomTest, EmptyRangeGivesTheLowerEnd) {
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    // Reversed bounds count as an empty range, so (4, 1) gives 4.
    EXPECT_EQ(engine::Random::Range(4, 1), 4);
    for (int i = 0; i < 100; ++i) {
        float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}
