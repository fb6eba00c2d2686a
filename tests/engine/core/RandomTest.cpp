/*
 * Checks the bounds and the replay of Random, whose generator is shared static state: each test
 * seeds it first, so its draws don't depend on which test ran before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, IntRangeExcludesItsUpperBoundFloatRangeIncludesBoth) {
    Random::Seed(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // With three possible values and 2000 draws, both ends, 3 and 5, are expected to turn up.
        sawLow |= v == 3;
        sawHighMinusOne |= v == 5;
        const float f = Random::Range(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ASeededRunReplaysExactly) {
    // Takes integer and float draws in turn, so one replay covers both overloads.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(0.0f, 1.0f));
        }
        return values;
    };
    Random::Seed(42);
    const auto first = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), first);
    Random::Seed(43);
    EXPECT_NE(draw(), first);
}
