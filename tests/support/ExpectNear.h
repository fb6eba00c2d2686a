/*
 * Checks x, y and z separately, so a failure names the component that is off and the others are
 * still compared.
 */
#pragma once
// Component-wise comparison of vectors, for tests.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
