/*
 * Checks how a curve is evaluated before, between and after its keys. A key holds time, value,
 * incoming tangent and outgoing tangent, in that order. Expected values come from the Hermite
 * formula or from shapes simple enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurveTest, HeldConstantBeyondTheEnds) {
    // The tangents facing into the segment, 4 and -3, are not zero, so a curve that ran on along
    // its slope would miss these values.
    const AnimationCurve c({{0.5f, 2.0f, 0.0f, 4.0f}, {1.5f, 6.0f, -3.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(-10.0f), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 6.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(99.0f), 6.0f);
}

TEST(AnimationCurveTest, CubicHermiteBetweenKeys) {
    // With matching tangents a Hermite segment reproduces the straight line exactly.
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    for (float t : {0.25f, 0.5f, 1.0f, 1.75f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f);

    // Flat tangents: the smoothstep shape, symmetric about the middle.
    const AnimationCurve ease = AnimationCurve::EaseInOut();
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // Smoothstep is 3t² - 2t³, at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f) + ease.Evaluate(0.75f), 1.0f, 1e-6f);

    // Tangents scale with the segment's length in time.
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 10.0f}, {2.0f, 0.0f, 10.0f, 0.0f}});
    // Time 1 is halfway through a segment of length 2, so t is 0.5. Both key values are zero,
    // which leaves just the two tangent terms.
    const float t = 0.5f, h10 = t * t * t - 2 * t * t + t, h11 = t * t * t - t * t;
    EXPECT_NEAR(steep.Evaluate(1.0f), h10 * 2.0f * 10.0f + h11 * 2.0f * 10.0f, 1e-5f);
}

TEST(AnimationCurveTest, ThreeKeysPickTheRightSegmentAndEmptyIsZero) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 0.0f);
    c.AddKey({1.0f, 10.0f, 0, 0});
    // Added out of time order on purpose: the curve must still find its segments by time.
    c.AddKey({0.0f, 0.0f, 0, 0});
    c.AddKey({2.0f, 0.0f, 0, 0});
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 10.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(1.5f), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3.0f).Evaluate(0.7f), 3.0f);
}
