#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

// Sampling cannot show that the upper bound never comes (a fault may give it once in
// millions of draws): the mapping of each raw draw is tested at its ends instead.
TEST(RandomTest, IntRangeExcludesItsUpperBound) {
    constexpr uint32_t Lowest = 0, Highest = 0xFFFFFFFFu;
    const struct {
        int min, max;
    } ranges[] = {{3, 6}, {0, 1}, {-5, 5}, {0, 1000}, {-2147483647 - 1, 2147483647}, {2147483646, 2147483647}};
    for (const auto& r : ranges) {
        EXPECT_EQ(Random::RangeOfDraw(Lowest, r.min, r.max), r.min) << r.min << ".." << r.max;
        EXPECT_EQ(Random::RangeOfDraw(Highest, r.min, r.max), r.max - 1) << r.min << ".." << r.max;
        // Every value of a small range has its share of the draws, the last one too.
        const uint64_t span = uint64_t(int64_t(r.max) - r.min);
        if (span <= 1000) {
            const uint32_t lastStarts = uint32_t(((span - 1) << 32) / span + 1);
            EXPECT_EQ(Random::RangeOfDraw(lastStarts, r.min, r.max), r.max - 1) << r.min << ".." << r.max;
            EXPECT_EQ(Random::RangeOfDraw(lastStarts - 1, r.min, r.max), span > 1 ? r.max - 2 : r.min);
        }
    }
    // Range is that mapping of the generator's next draw.
    Random::Seed(9);
    std::mt19937 generator(9);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(3, 6), Random::RangeOfDraw(generator(), 3, 6));
}

TEST(RandomTest, RangesStayWithinTheirBoundsOverManyDraws) {
    Random::Seed(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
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
