#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

TEST(MathTest, PlaceholderCompiles) { EXPECT_EQ(Vec3(1, 2, 3) + Vec3(1, 1, 1), Vec3(2, 3, 4)); }
