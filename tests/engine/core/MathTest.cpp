/*
 * Pins down the conventions and formulas of the maths types: which way angles turn, the order of
 * Euler angles, how blends and smoothing behave, and what matrices do to points and boxes. Forward
 * is +z, right is +x and up is +y, with angles in degrees. Expected values are worked out by hand
 * or from a second formula, and rotations are mostly judged by where they send an axis.
 */
#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

using namespace engine;

// At 30 degrees forward becomes (0.5, 0, 0.866), and at 90 it is right, (1, 0, 0). Euler's yaw has
// to agree with the turn about up.
TEST(MathSpaceTest, PositiveAngleAboutUpTurnsForwardTowardsRight) {
    for (float a : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -45.0f}) {
        const Vec3 v = Quat::AngleAxis(a, Vec3::Up()) * Vec3::Forward();
        ExpectNear(v, {std::sin(a * Maths::Deg2Rad), 0.0f, std::cos(a * Maths::Deg2Rad)}, 1e-4f);
        ExpectNear(Quat::Euler(0, a, 0) * Vec3::Forward(), v, 1e-4f);
    }
}

TEST(MathSpaceTest, EulerYaw180FacesBackwards) {
    ExpectNear(Quat::Euler(0, 180, 0) * Vec3::Forward(), {0, 0, -1}, 1e-4f);
}

TEST(MathSpaceTest, PositivePitchTurnsForwardDownwards) {
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0}, 1e-4f);
}

TEST(MathSpaceTest, EulerAppliesZThenXThenY) {
    const Vec3 e{30, 40, 50};
    // In a product of rotations the rightmost acts first, so this reads z, then x, then y.
    const Quat expected =
        Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) * Quat::AngleAxis(e.z, Vec3::Forward());
    EXPECT_TRUE(Quat::Approximately(Quat::Euler(e), expected));
    // Rolling first leaves the forward axis alone; the pitch and yaw then decide it.
    ExpectNear(Quat::Euler(e) * Vec3::Forward(), Quat::Euler(e.x, e.y, 0) * Vec3::Forward(), 1e-4f);
}

TEST(MathSpaceTest, EulerAnglesRoundTrip) {
    // A pitch of 89 is close to 90, where yaw and roll turn about the same axis and can no longer
    // be told apart.
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 200, 10}, {300, 15, 345}, {0, 180, 0}, {89, 45, 0}};
    for (Vec3 e : cases) {
        const Quat q = Quat::Euler(e);
        // The rotations are compared and not the angles, as different angles can give the same
        // rotation: (x, y, z) and (180 - x, y + 180, z + 180) do.
        EXPECT_TRUE(Quat::Approximately(Quat::Euler(q.EulerAngles()), q, 0.05f)) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(MathSpaceTest, LookRotationTurnsForwardToDirectionWithUpKept) {
    // Most of these are not of unit length, so LookRotation has to cope with any length.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 1}, {-3, 2, 0.5f}};
    for (Vec3 d : dirs) {
        const Quat q = Quat::LookRotation(d);
        ExpectNear(q * Vec3::Forward(), d.Normalized(), 1e-4f);
        EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-4f); // no roll
        EXPECT_GT((q * Vec3::Up()).y, 0.0f);
    }
    // Looking straight down still gives a valid rotation.
    ExpectNear(Quat::LookRotation({0, -1, 0}) * Vec3::Forward(), {0, -1, 0}, 1e-4f);
}

// Dividing by a zero length would give NaN, which equals nothing and would fail these comparisons.
TEST(MathVectorTest, ZeroVectorNormalisesToZero) {
    EXPECT_EQ(Vec3().Normalized(), Vec3());
    EXPECT_EQ(Vec2().Normalized(), Vec2());
    EXPECT_NEAR(Vec3(3, 4, 0).Normalized().Length(), 1.0f, 1e-6f);
}

// A fraction of 1.5 counts as 1 when clamped and overshoots to 15 when not. The step of
// MoveTowards is a plain distance: 5 towards 2 by 1 goes down to 4.
TEST(MathVectorTest, LerpClampsAndMoveTowardsStopsAtTarget) {
    ExpectNear(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0}, 1e-4f);
    ExpectNear(Vec3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0}, 1e-4f);
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}, 1e-4f);
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(Maths::MoveTowards(5.0f, 2.0f, 1.0f), 4.0f);
}

TEST(MathVectorTest, SlerpStaysOnTheArc) {
    const Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
    ExpectNear(Quat::Slerp(a, b, 0.5f) * Vec3::Forward(), Quat::Euler(0, 45, 0) * Vec3::Forward(), 1e-4f);
    EXPECT_TRUE(Quat::Approximately(Quat::Slerp(a, b, 1.0f), b));
    // At an even pace along the arc: a straight blend of the two, normalised, lags
    // behind it in the first half of a wide turn and runs ahead in the second.
    const Quat wide = Quat::Euler(0, 160, 0);
    // At t 0.25 the turn is 40 degrees from a and 120 from the end, where a normalised straight
    // blend would be only about 34.5 degrees along. Measuring from both ends also shows that q has
    // not left the arc.
    for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
        const Quat q = Quat::Slerp(a, wide, t);
        EXPECT_NEAR(Quat::Angle(a, q), 160.0f * t, 0.05f) << "t " << t;
        EXPECT_NEAR(Quat::Angle(q, wide), 160.0f * (1.0f - t), 0.05f) << "t " << t;
    }
}

TEST(MathSmoothDampTest, ApproachesAStillTargetWithoutOvershoot) {
    // The steps run from a small part of the smoothing time, 0.3, to well over it.
    for (float dt : {1.0f / 60.0f, 0.02f, 0.1f, 0.5f}) {
        float x = 0.0f, v = 0.0f;
        float previous = x;
        for (int i = 0; i < 600; ++i) {
            // The velocity v is passed by reference and carries over from one call to the next, so
            // it must be kept with x.
            x = Maths::SmoothDamp(x, 10.0f, v, 0.3f, dt);
            EXPECT_LE(x, 10.0f) << "dt " << dt;
            EXPECT_GE(x, previous);
            previous = x;
        }
        EXPECT_NEAR(x, 10.0f, 1e-3f);
    }
    Vec3 pos{0, 0, 0}, vel{};
    for (int i = 0; i < 300; ++i) {
        pos = Vec3::SmoothDamp(pos, {5, 0, -5}, vel, 0.2f, 0.05f);
        // The dot product is negative short of the target and positive past it: it starts at -50
        // and may only rise to zero.
        EXPECT_LE(Vec3::Dot(pos - Vec3{5, 0, -5}, Vec3{5, 0, -5}), 1e-4f);
    }
    ExpectNear(pos, {5, 0, -5}, 1e-3f);
}

TEST(MathSmoothDampTest, FollowsTheCriticallyDampedFormula) {
    float v = 0.0f;
    const float smooth = 0.5f, dt = 0.1f;
    const float omega = 2.0f / smooth, x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = 0.0f - 1.0f, temp = (0.0f + omega * change) * dt;
    EXPECT_NEAR(Maths::SmoothDamp(0.0f, 1.0f, v, smooth, dt), 1.0f + (change + temp) * e, 1e-6f);
    EXPECT_NEAR(v, (0.0f - omega * temp) * e, 1e-6f);
}

TEST(MathMatrixTest, TheDeterminantOfTheTurnAndScaleIsTheirVolumeAndNegativeWhenMirrored) {
    const std::pair<Vec3, float> cases[] = {
        {{1, 1, 1}, 1.0f}, {{2, 3, 0.5f}, 3.0f}, {{-1, 1, 1}, -1.0f}, {{-2, -1, 1}, 2.0f}, {{1, 1, -4}, -4.0f}};
    for (const auto& [scale, determinant] : cases) {
        const Mat4 m = Mat4::TRS({5, -6, 7}, Quat::Euler(10, 70, -20), scale);
        EXPECT_NEAR(m.Determinant3(), determinant, 1e-4f) << scale.x << " " << scale.y << " " << scale.z;
    }
}

TEST(MathMatrixTest, ABoxMovedTurnedAndScaledKeepsItsCornersInside) {
    const Bounds local{{1, 0, 0}, {1, 2, 3}};
    // A quarter turn about up swaps the x and z extents; the scale doubles x first.
    const Bounds quarter = TransformBounds(local, Mat4::TRS({0, 5, 0}, Quat::Euler(0, 90, 0), {2, 1, 1}));
    // Scaling makes the centre (2, 0, 0) and the extents (2, 2, 3). The quarter turn sends +x to
    // -z and +z to +x, which gives (0, 0, -2) and (3, 2, 2), and the move adds 5 to y.
    ExpectNear(quarter.center, {0, 5, -2}, 1e-4f);
    ExpectNear(quarter.extents, {3, 2, 2}, 1e-4f);

    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(30, 45, 10), {1, 0.5f, 2});
    const Bounds box = TransformBounds(local, m);
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner's number choose the sides in x, y and z: corner 5 is (+,
        // -, +).
        const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vec3 p = m.MultiplyPoint(
            local.center + Vec3{sign.x * local.extents.x, sign.y * local.extents.y, sign.z * local.extents.z});
        for (int axis = 0; axis < 3; ++axis) {
            const float at = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
            const float low = axis == 0 ? box.Min().x : axis == 1 ? box.Min().y : box.Min().z;
            const float high = axis == 0 ? box.Max().x : axis == 1 ? box.Max().y : box.Max().z;
            EXPECT_GE(at, low - 1e-4f) << "corner " << corner;
            EXPECT_LE(at, high + 1e-4f) << "corner " << corner;
        }
    }
}

// With unequal scales and a turn, the inverse is in general not a TRS itself, so negating the
// parts would not pass here.
TEST(MathMatrixTest, InverseUndoesTRS) {
    const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 70, -20), {2, 3, 0.5f});
    const Vec3 p{0.3f, -4.0f, 9.0f};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f);
}
