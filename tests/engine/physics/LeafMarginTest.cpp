#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

class LeafMarginTest : public PhysicsTest {};

} // namespace

// The world widens Bullet's margin for moving leaves while it steps; the setting is one for
// every broadphase of the program (the raw-Bullet benchmark's too), so it is put back.
TEST_F(LeafMarginTest, AStepLeavesBulletsOwnMarginAsItFoundIt) {
    const btScalar before = gDbvtMargin;
    gDbvtMargin = 0.03f;
    SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    ball.AddComponent<RigidBody>();
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Steps(30);
    physics.SyncTransforms();
    const btScalar after = gDbvtMargin;
    gDbvtMargin = before;
    EXPECT_EQ(after, 0.03f);
    EXPECT_LT(ball.transform().Position().y, 2.0f) << "the world stepped";
}
