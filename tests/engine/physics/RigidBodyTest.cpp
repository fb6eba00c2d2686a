/*
 * Checks how a RigidBody turns forces, drag, gravity, freezing and edits of its transform into
 * motion. The tests build small scenes, run a counted number of steps and compare poses and
 * velocities with values worked out by hand. Those values rest on a step of 0.02 seconds, so 50
 * steps are one second. Control runs both ways: the simulation writes poses to the transforms, and
 * a pose set on a transform is taken up by the simulation at the next step. Bodies made with the
 * Body helper are expected to float, while those added directly to an object fall.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/EngineComponents.h"

using namespace engine;
using namespace physics_test;

namespace {

class RigidBodyTest : public PhysicsTest {};

// The name goes into both the ball's name and the failure messages, so a failed case tells which
// mode it was.
const char* ModeName(ForceMode mode) { return EnumName(mode); }

} // namespace

TEST_F(RigidBodyTest, EachForceModeChangesTheVelocityAsItSaysAfterOneStep) {
    // A 2 kg ball of radius 0.5: inertia 0.4 m r^2 = 0.2 about every axis.
    struct Case {
        // Force and Acceleration are spread over the step and so carry the factor 0.02, while the
        // other two act in full at once. Force and Impulse are also divided by mass or inertia.
        // For the push of 4 this gives 0.04, 0.08, 2 and 4, and for the torque of 1 it gives 0.1,
        // 0.02, 5 and 1.
        ForceMode mode;
        float linear;  // the change of velocity for a push of 4 along x
        float angular; // the change of angular velocity for a torque of 1 about y
    } cases[] = {
        {ForceMode::Force, 4.0f * 0.02f / 2.0f, 1.0f * 0.02f / 0.2f},
        {ForceMode::Acceleration, 4.0f * 0.02f, 1.0f * 0.02f},
        {ForceMode::Impulse, 4.0f / 2.0f, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 4.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SceneObject& ball = Ball(std::string("Ball") + ModeName(c.mode), {0, 0, 0}, 0.5f);
        RigidBody& body = Body(ball, {1, 0, 0});
        body.SetMass(2.0f);
        // One step without a push comes first, so that what is measured is a change to a body
        // already moving at 1 along x.
        Steps(1);
        body.AddForce({4, 0, 0}, c.mode);
        body.AddTorque({0, 1, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, 1.0f + c.linear, 1e-4f) << ModeName(c.mode);
        EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f) << ModeName(c.mode);
        EXPECT_NEAR(body.AngularVelocity().y, c.angular, 1e-3f) << ModeName(c.mode);
        // A force lasts one step only.
        const Vec3 after = body.Velocity();
        Steps(1);
        // The smallest push changes the velocity by 0.04, far above this tolerance, so a force
        // applied a second time would show.
        EXPECT_TRUE(Vec3::Approximately(body.Velocity(), after, 1e-5f)) << ModeName(c.mode);
        // The next case puts its ball at the same place, where it would overlap this one if it
        // were still there.
        scene.DestroyImmediate(ball);
    }
}

TEST_F(RigidBodyTest, DragKeepsOneMinusDragTimesTheStepOfTheVelocityEachStep) {
    struct Case {
        // Each step keeps 1 - drag * 0.02 of the velocity: 0.99 for a drag of 0.5 and 0.96 for 2.
        // Over 50 steps that leaves about 0.605 and 0.130. A drag of 100 would give 1 - 2 = -1,
        // and the expected 0 says that the factor stops at zero instead of turning the motion
        // round.
        float drag;
        float keptAfterOneSecond;
    } cases[] = {{0.0f, 1.0f}, {0.5f, std::pow(0.99f, 50.0f)}, {2.0f, std::pow(0.96f, 50.0f)}, {100.0f, 0.0f}};
    for (const Case& c : cases) {
        SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
        RigidBody& body = Body(ball, {2, 0, 0});
        body.SetDrag(c.drag);
        // Both drags get the same value, so one expected factor serves the linear and the angular
        // velocity.
        body.SetAngularDrag(c.drag);
        body.SetAngularVelocity({0, 1, 0});
        Steps(50);
        EXPECT_NEAR(body.Velocity().x, 2.0f * c.keptAfterOneSecond, 2e-3f) << c.drag;
        EXPECT_NEAR(body.AngularVelocity().y, c.keptAfterOneSecond, 1e-3f) << c.drag;
        scene.DestroyImmediate(ball);
    }
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    SceneObject& falling = Ball("Falling", {0, 10, 0}, 0.5f);
    falling.AddComponent<RigidBody>();
    SceneObject& floating = Ball("Floating", {5, 10, 0}, 0.5f);
    // This body is made with the helper and must not fall, while the one above has the component's
    // own defaults and must.
    RigidBody& floater = Body(floating);
    Steps(50);
    EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, -9.81f, 1e-2f);
    // Half of 9.81 is 4.905, the exact fall in one second. Adding up 50 discrete steps misses that
    // by about 0.098, depending on whether velocity or position is advanced first, hence the wide
    // tolerance.
    EXPECT_NEAR(falling.transform().Position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    // The comparison is exact, since a body at rest with nothing acting on it must not drift at
    // all.
    EXPECT_EQ(floating.transform().Position(), Vec3(5, 10, 0));

    // The setting has to take effect on a body that has already been simulated for 50 steps, not
    // only on a new one.
    floater.SetUseGravity(true);
    Steps(1);
    EXPECT_LT(floater.Velocity().y, 0.0f);
}

TEST_F(RigidBodyTest, TogglingKinematicKeepsThePose) {
    SceneObject& crate = Box("Crate", {0, 10, 0}, {1, 1, 1});
    crate.transform().SetRotation(Quat::Euler(0, 30, 0));
    RigidBody& body = crate.AddComponent<RigidBody>();
    body.SetAngularVelocity({0, 1, 0});
    Steps(10);
    const Vec3 fallenTo = crate.transform().Position();
    const Quat turnedTo = crate.transform().Rotation();
    // Ten steps drop the crate by about 0.2. Without a real fall and turn the checks below would
    // pass even if toggling put the crate back at its start.
    ASSERT_LT(fallenTo.y, 9.9f);

    body.SetKinematic(true);
    // Checked before any step, because the switch itself must not move the object.
    EXPECT_EQ(crate.transform().Position(), fallenTo);
    Steps(20);
    EXPECT_EQ(crate.transform().Position(), fallenTo) << "gravity does not move a kinematic body";
    EXPECT_TRUE(Quat::Approximately(crate.transform().Rotation(), turnedTo));

    // It follows its transform, and forces do nothing to it.
    crate.transform().SetPosition(fallenTo + Vec3(2, 0, 0));
    body.AddForce({0, 1000, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_EQ(crate.transform().Position(), fallenTo + Vec3(2, 0, 0));
    // The ray starts 5 above the new place and points down. Exactly one hit shows that the
    // collider has come along with the transform, and that it is there once.
    const std::vector<RaycastHit> hits = physics.RayCastAll({fallenTo + Vec3(2, 5, 0), {0, -1, 0}}, 10.0f);
    EXPECT_EQ(hits.size(), 1u) << "the simulation has it where the transform is";

    body.SetKinematic(false);
    const Vec3 releasedAt = crate.transform().Position();
    EXPECT_EQ(releasedAt, fallenTo + Vec3(2, 0, 0));
    // Neither the fall before the switch, nor the move by 2, nor the impulse of 1000 may come out
    // as velocity on release.
    EXPECT_EQ(body.Velocity(), Vec3::Zero()) << "a body that becomes dynamic starts at rest";
    Steps(1);
    EXPECT_NEAR(crate.transform().Position().x, releasedAt.x, 1e-5f);
    EXPECT_LT(crate.transform().Position().y, releasedAt.y) << "and falls from where it was";
    // One step of gravity from rest moves a body about 9.81 * 0.02 * 0.02 = 0.004. A larger drop
    // would mean that some earlier speed had survived.
    EXPECT_GT(crate.transform().Position().y, releasedAt.y - 0.01f);
    EXPECT_TRUE(Quat::Approximately(crate.transform().Rotation(), turnedTo));
}

TEST_F(RigidBodyTest, AKinematicBodyPushesDynamicOnesWithoutBeingPushed) {
    SceneObject& paddle = Box("Paddle", {-2, 0, 0}, {1, 1, 1});
    paddle.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    RigidBody& body = Body(ball);
    // The paddle's front starts at -1.5 and the ball's near side at -0.5, so they meet after about
    // 20 steps. The other 20 steps carry the ball about one unit along.
    for (int i = 0; i < 40; ++i) {
        paddle.transform().Translate({0.05f, 0, 0}); // 2.5 units per second
        Steps(1);
    }
    // The paddle has gone exactly 40 * 0.05 = 2 units, so the contact has not held it back.
    EXPECT_NEAR(paddle.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_GT(body.Velocity().x, 1.0f);
    EXPECT_GT(ball.transform().Position().x, 0.8f);
}

TEST_F(RigidBodyTest, AKinematicBodyPutSomewhereDoesNotThrowItsNewNeighbours) {
    SceneObject& island = Box("Island", {0, 0, 0}, {1, 1, 1});
    island.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& ball = Ball("Ball", {60, 0, 0}, 0.5f);
    RigidBody& body = Body(ball);
    // The island is stepped at its first place, so that the move below is a jump of a body the
    // simulation already knows.
    Steps(2);

    // Put 59 units along in one step, a hair into the resting ball.
    island.transform().SetPosition({59.02f, 0, 0});
    Steps(2);
    // Taken as motion, 59.02 units in a step of 0.02 seconds would be nearly 3000 units per
    // second. The limit of 5 still allows the overlap of 0.02 to push the ball gently out.
    EXPECT_LT(body.Velocity().Length(), 5.0f) << "a placed body has no velocity of its jump";
    EXPECT_NEAR(island.transform().Position().x, 59.02f, 1e-5f);

    // Moved on step after step from there, it is in motion and pushes.
    for (int i = 0; i < 20; ++i) {
        island.transform().Translate({0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_GT(body.Velocity().x, 1.0f);
    // The island now moves at 2.5 units per second, so the ball should get a speed of that order.
    // The upper bound would catch a late effect of the jump.
    EXPECT_LT(body.Velocity().x, 10.0f);
}

TEST_F(RigidBodyTest, FrozenAxesNeitherMoveNorTurn) {
    SceneObject& ball = Ball("Ball", {0, 3, 0}, 0.5f);
    RigidBody& body = ball.AddComponent<RigidBody>(); // with gravity
    // With no angular drag the free y axis should keep its spin of 1 for the whole second.
    body.SetAngularDrag(0.0f);
    body.SetFreezePosition(false, true, false);
    body.SetFreezeRotation(true, false, true);
    body.SetVelocity({1, 5, 0});
    // Read before any step: the frozen part is dropped when the velocity is set, not when it is
    // simulated.
    EXPECT_EQ(body.Velocity(), Vec3(1, 0, 0)) << "a frozen axis keeps no velocity";
    // VelocityChange ignores inertia, so the torque of 1 gives a spin of exactly 1 on the axis
    // left free.
    body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(50);
    // Exact, although gravity has acted on the body for 50 steps.
    EXPECT_EQ(ball.transform().Position().y, 3.0f);
    EXPECT_NEAR(ball.transform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.AngularVelocity().y, 1.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().z, 0.0f, 1e-6f);

    // Once the axis is free, gravity must take hold again without any other call.
    body.SetFreezePosition(false, false, false);
    Steps(5);
    EXPECT_LT(ball.transform().Position().y, 3.0f);
}

TEST_F(RigidBodyTest, ADynamicBodyMovedByItsTransformGoesOnFromThereWithItsVelocity) {
    SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    RigidBody& body = Body(ball, {1, 0, 0});
    Steps(10);
    ball.transform().SetPosition({-20, 0, 5});
    Steps(50);
    // 50 steps at 1 unit per second lead from -20 to -19. The jump itself must add nothing to the
    // velocity.
    EXPECT_TRUE(Vec3::Approximately(ball.transform().Position(), {-19, 0, 5}, 1e-3f));
    EXPECT_TRUE(Vec3::Approximately(body.Velocity(), {1, 0, 0}, 1e-5f));
}

TEST_F(RigidBodyTest, ABodyKeepsItsVelocityWhileItsObjectIsInactive) {
    SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    RigidBody& body = Body(ball, {0, 0, 2});
    Steps(5);
    ball.SetActive(false);
    Steps(5);
    const Vec3 left = ball.transform().Position();
    EXPECT_EQ(body.Velocity(), Vec3(0, 0, 2));
    ball.SetActive(true);
    Steps(5);
    // Measured from where the ball was when it became active again: 5 steps of 0.02 seconds at 2
    // units per second are 0.2.
    EXPECT_NEAR(ball.transform().Position().z, left.z + 0.2f, 1e-4f);
}

TEST_F(RigidBodyTest, AnInstantiatedBodyIsANewBodyWithTheSameSettings) {
    RegisterEngineComponents(); // instantiation copies through the type table
    SceneObject& original = Ball("Log", {0, 0, 0}, 0.5f);
    RigidBody& body = Body(original, {1, 0, 0});
    body.SetMass(3.0f);
    body.SetDrag(0.25f);
    Steps(5);
    SceneObject& copy = scene.Instantiate(original);
    // Ten units away from the original, so that the two balls cannot touch.
    copy.transform().SetPosition({0, 0, 10});
    RigidBody* copied = copy.GetComponent<RigidBody>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Mass(), 3.0f);
    EXPECT_EQ(copied->Drag(), 0.25f);
    copied->SetVelocity({0, 0, -1});
    // Without drag the copy's path is plain arithmetic: 10 steps at -1 take it from 10 to 9.8. The
    // original still has its drag of 0.25.
    copied->SetDrag(0.0f);
    Steps(10);
    EXPECT_NEAR(copy.transform().Position().z, 9.8f, 1e-3f);
    EXPECT_NEAR(copy.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_GT(original.transform().Position().x, 0.1f) << "the original moves on by itself";
    EXPECT_NEAR(original.transform().Position().z, 0.0f, 1e-4f);
    // The copy must have a simulated body of its own, which goes on to 9.7 after the original is
    // gone.
    scene.DestroyImmediate(original);
    Steps(5);
    EXPECT_NEAR(copy.transform().Position().z, 9.7f, 1e-3f);
}

TEST_F(RigidBodyTest, ABodyUnderAParentIsReadBackInThatParentsFrameAsItIsNow) {
    // The step keeps the parent's pose between steps (a pool's root, at the origin, rarely
    // moves): moved, turned, or another parent, the body's local pose must follow.
    SceneObject& pool = Object("Pool", {0, 0, 0});
    SceneObject& other = Object("Other", {-3, 0, 2});
    SceneObject& ball = Ball("Ball", {1, 0, 0}, 0.5f);
    ball.transform().SetParent(&pool.transform());
    RigidBody& body = Body(ball, {0, 0, 1});
    // Checks the local position against the expected one, and the world position against that same
    // point taken through the current parent. A pose read back in an outdated parent frame would
    // fail here.
    const auto expectAt = [&](Vec3 local) {
        const Vec3 at = ball.transform().LocalPosition();
        EXPECT_TRUE(Vec3::Approximately(at, local, 1e-4f)) << at.x << ", " << at.y << ", " << at.z;
        EXPECT_TRUE(
            Vec3::Approximately(ball.transform().Position(), ball.transform().Parent()->TransformPoint(local), 1e-4f));
    };
    Steps(5);
    expectAt({1, 0, 0.1f});

    pool.transform().SetPosition({10, 0, 0});
    pool.transform().SetRotation(Quat::Euler({0, 90, 0}));
    // With the velocity cleared, only the parent moves the ball, so its local position must stay
    // the same. In the world it is now at about (10.1, 0, -1).
    body.SetVelocity({});
    Steps(5);
    expectAt({1, 0, 0.1f});

    pool.transform().SetPositionAndRotation({0, 0, 0}, Quat::Identity());
    Steps(5);
    expectAt({1, 0, 0.1f});

    // Two parents whose chains share their newest version, that of a common ancestor.
    SceneObject& world = Object("World", {0, 0, 0});
    pool.transform().SetParent(&world.transform());
    other.transform().SetParent(&world.transform());
    world.transform().SetPosition({0, 0, 4});
    // This step lets the simulation note the pool's pose after the move of the common ancestor,
    // before the ball changes parents.
    Steps(1);
    // The local position is kept, so the ball jumps to about (-2, 0, 6.1) in the world. If the
    // kept parent pose were recognised by its version alone, the pool's would be taken for that of
    // the new parent.
    ball.transform().SetParent(&other.transform(), false);
    Steps(5);
    expectAt({1, 0, 0.1f});
}
