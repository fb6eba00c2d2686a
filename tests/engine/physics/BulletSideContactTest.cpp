/*
 * Compares the engine's own contact measures with Bullet's general convex tests.
 * MeasureSideContact gives distance, normal and point for a pair, MeasureUprightGap gives just a
 * gap, and both return false for poses they leave to Bullet. FartherApartThan is a cheap yes or
 * no, searched for the distance at which it changes its answer. Tables of named poses feed the
 * tests, with shapes built from the same geometry records through Shape. Distances are negative
 * where shapes overlap.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletSideContact.h"

using namespace engine;

namespace {

// The caller owns the shape and must keep it alive while it is measured, as the measuring
// functions take references.
std::unique_ptr<btCollisionShape> Shape(ColliderGeometry g) {
    auto shape = MakeShape(g);
    ApplyGeometry(*shape, g);
    return shape;
}

// The builders set only the fields that their kind of shape needs and leave the rest at their
// defaults.
ColliderGeometry Cylinder(float radius, float height, Axis axis = Axis::Y) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Cylinder;
    g.axis = axis;
    g.radius = radius;
    g.height = height;
    return g;
}
// Takes radius, height and axis from the cylinder and changes only the kind.
ColliderGeometry Capsule(float radius, float height, Axis axis) {
    ColliderGeometry g = Cylinder(radius, height, axis);
    g.kind = ColliderGeometry::Kind::Capsule;
    return g;
}
ColliderGeometry Sphere(float radius) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.radius = radius;
    return g;
}
// Takes full edge lengths and stores half of them: 0.9 becomes 0.45.
ColliderGeometry Box(Vec3 size) {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.halfExtents = size * 0.5f;
    return g;
}

// Turned about y by the given degrees, at (x, y, z).
btTransform At(float x, float y, float z, float degrees) {
    // Bullet takes radians, so 30 degrees goes in as about 0.524.
    return btTransform(btQuaternion(btVector3(0, 1, 0), degrees * SIMD_PI / 180.0f), btVector3(x, y, z));
}

// One pose of two shapes, shared by several tables. Leaving out the last field claims a level
// normal; setting it to false only drops that check and does not demand a slanted normal.
struct Pair {
    std::string name;
    ColliderGeometry a, b;
    btTransform ta, tb;
    bool level = true; // the contact's normal lies across the common axis
};

// Floating objects side by side, apart, touching and overlapping: the pairs the sea has.
const Pair SideBySide[] = {
    {"cylinders apart", Cylinder(0.7f, 0.4f), Cylinder(0.42f, 1.1f), At(1.5f, 0.1f, 0.2f, 0), At(0, 0.1f, 0, 30)},
    {"cylinders overlapping", Cylinder(0.7f, 0.4f), Cylinder(0.62f, 0.35f), At(1.2f, 0.1f, 0.3f, 10),
     At(0, 0.12f, 0, 0)},
    {"cylinder by a box side", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), At(0.95f, 0.1f, 0.1f, 0),
     At(0, 0.1f, 0, 20)},
    {"cylinder by a box corner", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), At(0.8f, 0.1f, 0.8f, 0),
     At(0, 0.1f, 0, 0)},
    {"cylinder into a box", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), At(0.3f, 0.1f, 0.75f, 0),
     At(0, 0.1f, 0, 5)},
    {"log by a cylinder", Capsule(0.3f, 2.2f, Axis::X), Cylinder(0.62f, 0.35f), At(0.5f, 0.1f, 1.0f, 15),
     At(0, 0.1f, 0, 0)},
    {"log end on a cylinder", Capsule(0.3f, 2.2f, Axis::X), Cylinder(0.62f, 0.35f), At(1.6f, 0.1f, 0.1f, 0),
     At(0, 0.1f, 0, 0)},
    {"log into a cylinder", Capsule(0.3f, 2.2f, Axis::X), Cylinder(0.7f, 0.4f), At(0.2f, 0.1f, 0.85f, 40),
     At(0, 0.1f, 0, 0)},
    {"cylinder's axis inside a box", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), At(0.3f, 0.1f, 0.1f, 0),
     At(0, 0.1f, 0, 0)},
    {"log end into a box side", Capsule(0.3f, 2.2f, Axis::X), Box({0.9f, 0.9f, 0.9f}), At(1.1f, 0.1f, 0.1f, 10),
     At(0, 0.1f, 0, 0)},
    {"bottle by a box", Capsule(0.18f, 0.9f, Axis::Z), Box({0.9f, 0.9f, 0.9f}), At(0.3f, 0.1f, 1.1f, 70),
     At(0, 0.1f, 0, 25)},
    {"bottle by a box corner", Capsule(0.18f, 0.9f, Axis::Z), Box({0.9f, 0.9f, 0.9f}), At(0.9f, 0.1f, 0.9f, 45),
     At(0, 0.1f, 0, 0)},
    {"bottle into a box", Capsule(0.18f, 0.9f, Axis::Z), Box({0.9f, 0.9f, 0.9f}), At(0.2f, 0.1f, 0.55f, 80),
     At(0, 0.1f, 0, 10)},
    {"upright capsule by a box", Capsule(0.3f, 1.2f, Axis::Y), Box({0.8f, 0.8f, 0.8f}), At(0.85f, 0, 0.2f, 0),
     At(0, 0, 0, 30)},
    {"box by a cylinder", Box({2.6f, 0.4f, 2.6f}), Cylinder(0.42f, 1.1f), At(0, 0.1f, 0, 12), At(1.4f, 0.1f, 1.2f, 0)},
    // Dropped one into the other, deeper across than along: out along the axis.
    {"cylinder sunk into a cylinder", Cylinder(0.7f, 0.4f), Cylinder(0.62f, 0.35f), At(0.1f, 0.15f, 0, 0),
     At(0, 0.1f, 0, 0), false},
    {"log sunk into a box", Capsule(0.3f, 2.2f, Axis::X), Box({0.9f, 0.9f, 0.9f}), At(0.1f, 0.2f, 0.05f, 30),
     At(0, 0.1f, 0, 0), false},
};

// Tilted by the given degrees about an axis, at (x, y, z).
btTransform Tilted(float x, float y, float z, btVector3 axis, float degrees) {
    // The axis is normalised here, so a table may give one of any length except zero.
    return btTransform(btQuaternion(axis.normalized(), degrees * SIMD_PI / 180.0f), btVector3(x, y, z));
}

// A sphere and a box meet exactly in any pose: apart, touching within the margins, sunk in
// and with the centre inside the box's core.
const Pair SphereAndBox[] = {
    {"ball by a face", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.9f, 0, 0.1f, 0), At(0, 0, 0, 0)},
    {"ball by an edge", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.7f, 0, 0.7f, 0), At(0, 0, 0, 20), false},
    {"ball by a tilted corner", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.6f, 0.55f, 0.62f, 0),
     Tilted(0, 0, 0, {1, 0, 1}, 25), false},
    {"ball sunk into a face", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.75f, 0, 0, 0), At(0, 0, 0, 10)},
    {"ball sunk into a tilted edge", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.55f, 0.1f, 0.6f, 0),
     Tilted(0, 0, 0, {1, 2, 0}, 35), false},
    {"ball centre inside the box", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0.25f, 0.05f, 0.1f, 0), At(0, 0, 0, 0)},
    {"box by a ball", Box({0.8f, 0.8f, 0.8f}), Sphere(0.4f), Tilted(0, 0, 0, {0, 1, 1}, 40), At(-0.85f, 0.2f, 0.3f, 0),
     false},
    {"box over a ball's centre", Box({1.2f, 0.6f, 1.2f}), Sphere(0.3f), Tilted(0.1f, 0, 0, {1, 0, 0}, 15),
     At(0.3f, 0.05f, -0.2f, 0), false},
};

// What Bullet's convex pair test finds (GJK, and EPA for an overlap), as the pair measures it.
void ExpectAsBulletsConvexTest(const Pair& pair) {
    // Names the pair in each failure below, as one helper serves whole tables.
    SCOPED_TRACE(pair.name);
    const auto a = Shape(pair.a), b = Shape(pair.b);
    SideContact contact;
    // A pair that is not measured ends this helper only; the caller's loop goes on to the next
    // pair.
    ASSERT_TRUE(MeasureSideContact(*a, pair.ta, *b, pair.tb, contact));

    // What Bullet's convex pair test finds: GJK, and EPA for an overlap.
    const auto* convexA = static_cast<const btConvexShape*>(a.get());
    // The cast is unchecked and holds only while Shape makes convex shapes. A kind that is not
    // convex could not go into these tables.
    const auto* convexB = static_cast<const btConvexShape*>(b.get());
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    // The detector keeps pointers to both solvers, so they have to outlive it.
    btGjkPairDetector detector(convexA, convexB, &simplex, &depth);
    // The input's default maximum distance is huge, so pairs that are apart give a result too.
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = pair.ta;
    input.m_transformB = pair.tb;
    btPointCollector expected;
    detector.getClosestPoints(input, expected, nullptr);
    ASSERT_TRUE(expected.m_hasResult);
    // The tolerance is two millimetres for pairs apart and overlapping alike. A dot product of
    // 0.999 allows the normals to differ by about 2.5 degrees.
    EXPECT_NEAR(contact.distance, expected.m_distance, 2e-3f);
    EXPECT_GT(contact.normalOnB.dot(expected.m_normalOnBInWorld), 0.999f);
    if (pair.level) {
        EXPECT_NEAR(contact.normalOnB.y(), 0.0f, 1e-6f) << "side by side the contact is level";
    }
    // The point lies on b, and a lies the distance away along the normal.
    const btVector3 onA = contact.pointOnB + contact.normalOnB * contact.distance;
    // In an overlap the distance is negative, so the step from b's point goes against the normal
    // to reach a's surface.
    btGjkEpaSolver2::sResults onB, onShapeA;
    // Measured with a radius of 0, the signed distance of a point on the surface is zero. This
    // catches a point that is off even where distance and normal agree.
    EXPECT_NEAR(btGjkEpaSolver2::SignedDistance(contact.pointOnB, 0, convexB, pair.tb, onB), 0.0f, 2e-3f);
    EXPECT_NEAR(btGjkEpaSolver2::SignedDistance(onA, 0, convexA, pair.ta, onShapeA), 0.0f, 2e-3f);
}

TEST(BulletSideContactTest, SideBySidePairsMeasureAsBulletsConvexTest) {
    for (const Pair& pair : SideBySide) ExpectAsBulletsConvexTest(pair);
}

// The table has the ball as the first shape and as the second, so the direction of the normal is
// checked for both orders.
TEST(BulletSideContactTest, ASphereAndABoxMeasureAsBulletsConvexTestInAnyPose) {
    for (const Pair& pair : SphereAndBox) ExpectAsBulletsConvexTest(pair);
}

// The exact distance of a pair: the side contact where it measures, else Bullet's own test.
btScalar ExactDistance(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                       const btTransform& tb) {
    SideContact contact;
    // The measure is preferred, as the tests above hold it against Bullet and it also gives a
    // depth for overlaps.
    if (MeasureSideContact(a, ta, b, tb, contact)) return contact.distance;
    const auto& convexA = static_cast<const btConvexShape&>(a);
    const auto& convexB = static_cast<const btConvexShape&>(b);
    btGjkEpaSolver2::sResults result;
    // Distance works on the cores, without margins, and reports no distance once they overlap. The
    // -1 then is no measured depth, just a value below any reach used here.
    if (!btGjkEpaSolver2::Distance(&convexA, ta, &convexB, tb, tb.getOrigin() - ta.getOrigin(), result))
        return -1; // the cores overlap
    // The margins lie outside the cores: cores 0.5 apart with margins of 0.04 each leave 0.42.
    return result.distance - convexA.getMargin() - convexB.getMargin();
}

// The sea's pairs, level and tilted, with b carried around a at a height.
struct Approach {
    std::string name;
    ColliderGeometry a, b;
    // Shape a stays here. The test works out b's position from this origin, and only b's turn is
    // given.
    btTransform ta;
    btQuaternion turnB;
    // The rise for one unit across, before the direction is normalised: 0.5 climbs at about 27
    // degrees.
    float lift = 0;
    bool snug = true; // level: the test lets go of some heading within a centimetre of the reach
};

// A turn about up of some 20 degrees, which leaves a shape upright.
const btQuaternion Level(btVector3(0, 1, 0), 0.35f);
// A lean of about 34 degrees about a horizontal axis, which takes a shape out of the upright.
const btQuaternion Leaning(btVector3(1, 0, 2).normalized(), 0.6f);

// Rows that are stacked or have a leaning cylinder or log switch snug off and are held only to
// never letting go too early. The ball by a leaning box keeps it on.
const Approach Approaches[] = {
    {"lifesaver by a tire", Cylinder(0.7f, 0.4f), Cylinder(0.62f, 0.35f), At(0, 0.1f, 0, 0), Level},
    {"oil drum by a box", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), At(0, 0.1f, 0, 0), Level},
    {"box by a box corner", Box({0.9f, 0.9f, 0.9f}), Box({0.8f, 0.8f, 0.8f}), At(0, 0, 0, 45), Level},
    {"log by a tire", Capsule(0.3f, 2.2f, Axis::X), Cylinder(0.62f, 0.35f), At(0, 0.1f, 0, 20), Level},
    {"log by a box", Capsule(0.3f, 2.2f, Axis::X), Box({0.9f, 0.9f, 0.9f}), At(0, 0.1f, 0, 0), Level},
    {"bottle by a lifesaver", Capsule(0.18f, 0.9f, Axis::Z), Cylinder(0.7f, 0.4f), At(0, 0.1f, 0, 70), Level},
    {"castaway by a box", Capsule(0.3f, 1.2f, Axis::Y), Box({0.8f, 0.8f, 0.8f}), At(0, 0, 0, 0), Level},
    {"ball by a box", Sphere(0.4f), Box({0.8f, 0.8f, 0.8f}), At(0, 0, 0, 0), Level},
    {"tire above a tire", Cylinder(0.62f, 0.35f), Cylinder(0.62f, 0.35f), At(0, 0, 0, 0), Level, 0.5f, false},
    {"leaning drum by a box", Cylinder(0.42f, 1.1f), Box({0.9f, 0.9f, 0.9f}), Tilted(0, 0, 0, {0, 0, 1}, 50), Leaning,
     0.3f, false},
    {"leaning log by a tire", Capsule(0.3f, 2.2f, Axis::X), Cylinder(0.62f, 0.35f), Tilted(0, 0, 0, {1, 1, 0}, 40),
     Leaning, -0.4f, false},
    {"ball by a leaning box", Sphere(0.4f), Box({0.9f, 0.6f, 0.9f}), At(0, 0, 0, 0), Leaning, 0.5f},
};

// Coming from afar, the cheap test lets go of a pair only past the reach; of a level pair
// close to it.
TEST(BulletSideContactTest, PairsAreTakenAsApartOnlyPastTheReach) {
    for (const Approach& approach : Approaches) {
        SCOPED_TRACE(approach.name);
        const auto a = Shape(approach.a), b = Shape(approach.b);
        // A reach of 0 asks whether the shapes touch at all, and 0.02 asks for two centimetres of
        // clearance.
        for (const btScalar reach : {btScalar(0), btScalar(0.02f)}) {
            btScalar nearest = BT_LARGE_FLOAT; // the least exact distance the test took as apart
            for (int heading = 0; heading < 24; ++heading) {
                // 24 headings make a full circle in steps of 15 degrees.
                const float angle = heading * SIMD_2_PI / 24;
                const btVector3 way = btVector3(std::cos(angle), approach.lift, std::sin(angle)).normalized();
                const auto at = [&](btScalar s) {
                    return btTransform(approach.turnB, approach.ta.getOrigin() + way * s);
                };
                // The test only gets surer farther out: halve the stretch between where it is
                // unsure and where it lets go.
                btScalar unsure = 0, apart = 6;
                // These two checks make the search valid: it needs one end where the test lets go
                // and one where it does not.
                ASSERT_TRUE(FartherApartThan(*a, approach.ta, *b, at(apart), reach)) << "far apart";
                ASSERT_FALSE(FartherApartThan(*a, approach.ta, *b, at(unsure), reach)) << "centres together";
                // Each round halves the stretch, so 24 rounds bring it from 6 down to less than a
                // millionth, or as near as a float can tell.
                for (int i = 0; i < 24; ++i) {
                    const btScalar middle = btScalar(0.5) * (unsure + apart);
                    (FartherApartThan(*a, approach.ta, *b, at(middle), reach) ? apart : unsure) = middle;
                }
                // Measured at the end where the test did let go, which is the closest such place
                // found on this heading.
                const btScalar exact = ExactDistance(*a, approach.ta, *b, at(apart));
                // The rule that must hold on every heading: a pair taken as apart is really
                // farther apart than the reach. Otherwise a contact would be missed.
                EXPECT_GT(exact, reach) << "heading " << heading;
                nearest = std::min(nearest, exact);
            }
            // Without this a test that lets go only very far out would pass. One heading within a
            // centimetre is enough: with a reach of 0.02, the nearest must be below 0.03.
            if (approach.snug) {
                EXPECT_LT(nearest, reach + 0.01f) << "the test lets go of some pair near the reach";
            }
        }
    }
}

// A false return is the signal to fall back on Bullet's test, so only the return value is looked
// at here and not the contact.
TEST(BulletSideContactTest, OtherPosesAreLeftToBullet) {
    const auto cylinder = Shape(Cylinder(0.5f, 1.0f));
    const auto box = Shape(Box({1, 1, 1}));
    const auto log = Shape(Capsule(0.3f, 2.0f, Axis::X));
    SideContact contact;
    // Leans by about 17 degrees about a horizontal diagonal.
    const btTransform tilted(btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f), btVector3(0.9f, 0, 0));
    EXPECT_FALSE(MeasureSideContact(*cylinder, tilted, *box, At(0, 0, 0, 0), contact)) << "axes apart";
    EXPECT_FALSE(MeasureSideContact(*log, tilted, *box, At(0, 0, 0, 0), contact)) << "a log neither along nor across";
    // The cylinder's bottom is at 0.7 and the box's top at 0.5, so the two are clear of each other
    // along the axis.
    EXPECT_FALSE(MeasureSideContact(*cylinder, At(0, 1.2f, 0, 0), *box, At(0, 0, 0, 0), contact))
        << "one on top of the other";
    // The log's axis, at 0.55, is just above the cylinder's top at 0.5, while its lower side
    // reaches down to 0.25.
    EXPECT_FALSE(MeasureSideContact(*log, At(0, 0.55f, 0, 0), *cylinder, At(0, 0, 0, 0), contact))
        << "a log lying across the top";
    // These boxes overlap by 0.1 side by side, yet the pair is declined for its kinds and not for
    // its pose.
    EXPECT_FALSE(MeasureSideContact(*box, At(0, 0, 0, 0), *box, At(0.9f, 0, 0, 0), contact))
        << "two boxes have Bullet's own test";
}

// Trigger pairs of a ripple (an upright capsule, round once its radius passes half its
// height) or a ball with the sea's upright shapes: beside, above and into each other.
const Pair Upright[] = {
    {"young ripple by a log", Capsule(0.5f, 2.0f, Axis::Y), Capsule(0.3f, 2.2f, Axis::X), At(0, 0, 0, 0),
     At(0.4f, 0.1f, 0.9f, 20)},
    {"grown ripple by a log's end", Capsule(3.0f, 2.0f, Axis::Y), Capsule(0.3f, 2.2f, Axis::X), At(0, -0.6f, 0, 0),
     At(4.3f, 0.1f, 0.3f, 0)},
    {"grown ripple into a log", Capsule(3.0f, 2.0f, Axis::Y), Capsule(0.3f, 2.2f, Axis::X), At(0, -0.6f, 0, 0),
     At(3.2f, 0.1f, 0.3f, 50)},
    {"ripple by a bottle", Capsule(1.5f, 2.0f, Axis::Y), Capsule(0.18f, 0.9f, Axis::Z), At(0, 0, 0, 0),
     At(1.2f, 0.1f, 1.1f, 70)},
    {"ripple by a box corner", Capsule(2.0f, 2.0f, Axis::Y), Box({0.9f, 0.9f, 0.9f}), At(0, 0, 0, 0),
     At(1.9f, 0.1f, 1.2f, 10)},
    {"ripple holding a box", Capsule(4.0f, 2.0f, Axis::Y), Box({0.9f, 0.9f, 0.9f}), At(0, 0, 0, 0),
     At(1.0f, 0.1f, 0.5f, 30)},
    {"ripple by a tire", Capsule(0.8f, 2.0f, Axis::Y), Cylinder(0.62f, 0.35f), At(0, 0, 0, 0), At(1.3f, 0.1f, 0.5f, 0)},
    {"ripple below a tire's rim", Capsule(2.5f, 2.0f, Axis::Y), Cylinder(0.62f, 0.35f), At(0, -2.0f, 0, 0),
     At(2.2f, 0.1f, 0.9f, 0)},
    {"ripple by a castaway", Capsule(1.0f, 2.0f, Axis::Y), Capsule(0.3f, 1.2f, Axis::Y), At(0, 0, 0, 0),
     At(1.1f, 0.8f, 0.7f, 0)},
    {"ball by a lifesaver", Sphere(0.4f), Cylinder(0.7f, 0.4f), At(1.0f, 0.1f, 0.5f, 0), At(0, 0.1f, 0, 0)},
    {"ball over a lifesaver's rim", Sphere(0.4f), Cylinder(0.7f, 0.4f), At(0.8f, 0.6f, 0.2f, 0), At(0, 0.1f, 0, 0)},
    {"ball on a lifesaver", Sphere(0.4f), Cylinder(0.7f, 0.4f), At(0.1f, 0.55f, 0.2f, 0), At(0, 0.1f, 0, 0)},
    {"ball sunk into a lifesaver", Sphere(0.4f), Cylinder(0.7f, 0.4f), At(0.2f, 0.15f, 0.1f, 0), At(0, 0.1f, 0, 0)},
};

TEST(BulletSideContactTest, UprightTriggerGapsMeasureAsBulletsConvexTest) {
    int apart = 0, overlapping = 0, coresOverlapping = 0;
    for (const Pair& pair : Upright) {
        SCOPED_TRACE(pair.name);
        const auto a = Shape(pair.a), b = Shape(pair.b);
        btScalar gap = 0;
        ASSERT_TRUE(MeasureUprightGap(*a, pair.ta, *b, pair.tb, gap));
        btScalar flipped = 0;
        // The gap may not depend on which shape comes first.
        ASSERT_TRUE(MeasureUprightGap(*b, pair.tb, *a, pair.ta, flipped));
        EXPECT_NEAR(gap, flipped, 1e-6f);
        btGjkEpaSolver2::sResults result;
        const auto* convexA = static_cast<const btConvexShape*>(a.get());
        const auto* convexB = static_cast<const btConvexShape*>(b.get());
        // Returns false when the cores overlap. Bullet then gives no distance to compare with, and
        // only the sign of the gap can be checked.
        if (btGjkEpaSolver2::Distance(convexA, pair.ta, convexB, pair.tb, pair.tb.getOrigin() - pair.ta.getOrigin(),
                                      result)) {
            // With the cores apart the margins may still overlap, so a negative gap can be
            // compared here too.
            EXPECT_NEAR(gap, result.distance - convexA->getMargin() - convexB->getMargin(), 2e-3f);
        } else {
            EXPECT_LT(gap, 0) << "the cores overlap";
            // Counted within the overlapping ones as well, since the gap is negative.
            ++coresOverlapping;
        }
        (gap > 0 ? apart : overlapping) += 1;
    }
    // The table holds every kind of pose.
    EXPECT_GE(apart, 5);
    // These counts fail if edits to the table leave one kind of pose out, which the loop alone
    // would not notice.
    EXPECT_GE(overlapping, 5);
    EXPECT_GE(coresOverlapping, 1);
}

TEST(BulletSideContactTest, TiltedTriggerPairsAreLeftToBullet) {
    const auto ripple = Shape(Capsule(2.0f, 2.0f, Axis::Y));
    const auto box = Shape(Box({1, 1, 1}));
    const auto ball = Shape(Sphere(0.5f));
    // The same lean is used for a capsule, which is declined for it, and for a ball, which is not.
    const btTransform tilted(btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f), btVector3(0.9f, 0, 0));
    btScalar gap = 0;
    EXPECT_FALSE(MeasureUprightGap(*ripple, tilted, *box, At(0, 0, 0, 0), gap)) << "axes apart";
    // The boxes are a full unit apart, so it is again the pairing that is declined.
    EXPECT_FALSE(MeasureUprightGap(*box, At(0, 0, 0, 0), *box, At(2, 0, 0, 0), gap)) << "two boxes";
    // Turning a ball does not change it, so its own rotation is no reason to decline; the box is
    // upright.
    EXPECT_TRUE(MeasureUprightGap(*ball, tilted, *box, At(0, 0, 0, 0), gap)) << "a ball stands along any axis";
}

} // namespace
