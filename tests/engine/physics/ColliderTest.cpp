/*
 * Checks collider shapes, and which body they belong to, by casting rays into a live physics
 * world, so answers about size and place come from the simulation and not from the component's own
 * fields. Objects are built in the fixture's scene, stepped, then probed by rays or asked for
 * their attached body. The looped tests reuse one scene, so they destroy their objects before the
 * next case. Distances in the moving tests rest on a step of 0.02 s: 50 steps at speed 1 travel 1
 * unit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/EngineComponents.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;
using namespace physics_test;

namespace {

class ColliderTest : public PhysicsTest {
protected:
    // Where a ray along -axis from 10 units out first meets the collider.
    float ReachAlong(Vec3 axis) {
        // Stands for no hit: a miss returns about -1e9, which fails the comparisons below instead
        // of passing as a reach of 0.
        float nearest = 1e9f;
        // Takes the minimum itself, so the order of the hits does not matter. A length of 20
        // covers the axis from +10 to -10.
        for (const RaycastHit& hit : physics.RayCastAll({axis * 10.0f, -axis}, 20.0f))
            nearest = std::min(nearest, hit.distance);
        // The ray starts at 10 on the axis, so a hit after 8.5 units lies at 10 - 8.5 = 1.5.
        return 10.0f - nearest;
    }
    // Measures the positive sides only; a shape centred on the origin reaches as far on the
    // others.
    Vec3 Reach() { return {ReachAlong({1, 0, 0}), ReachAlong({0, 1, 0}), ReachAlong({0, 0, 1})}; }
};

} // namespace

TEST_F(ColliderTest, EachShapeReachesAsFarAsItsSizeAxisAndScaleSay) {
    struct Case {
        const char* name;
        Vec3 scale;
        std::function<void(SceneObject&)> add;
        Vec3 reach;
    } cases[] = {
        {"box",
         {1, 1, 1},
         [](SceneObject& o) {
             // Size is the full extent, so the reach is half of it.
             o.AddComponent<BoxCollider>().SetSize({2, 4, 6});
         },
         {1, 2, 3}},
        {"scaled box",
         {2, 1, 0.5f},
         [](SceneObject& o) {
             // Scale works per axis: 2 * 2, 4 * 1 and 6 * 0.5 give 4, 4, 3, halved to 2, 2, 1.5.
             o.AddComponent<BoxCollider>().SetSize({2, 4, 6});
         },
         {2, 2, 1.5f}},
        {"sphere",
         {1, 1, 1},
         [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1.5f); },
         {1.5f, 1.5f, 1.5f}},
        {"sphere by its largest scale",
         {1, 2, 1},
         [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1.5f); },
         {3, 3, 3}},
        {"upright capsule",
         {1, 1, 1},
         [](SceneObject& o) {
             CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.5f);
             // Height includes the caps: 3 in all reaches 1.5 each way, not 1.5 plus the radius.
             c.SetHeight(3.0f);
         },
         {0.5f, 1.5f, 0.5f}},
        {"capsule along x",
         {1, 1, 1},
         [](SceneObject& o) {
             CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.5f);
             c.SetHeight(3.0f);
             c.SetDirection(Axis::X);
         },
         {1.5f, 0.5f, 0.5f}},
        {"capsule shorter than its caps",
         {1, 1, 1},
         [](SceneObject& o) {
             CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.5f);
             // Two caps of radius 0.5 already need a height of 1, so what is left is a sphere of
             // that radius.
             c.SetHeight(0.4f);
         },
         {0.5f, 0.5f, 0.5f}},
        {"scaled capsule",
         {1, 3, 2},
         [](SceneObject& o) {
             // The scale along the axis stretches the height, 2 * 3 = 6, while the larger of the
             // two across it widens the radius, 0.5 * 2 = 1.
             CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
             c.SetRadius(0.5f);
             c.SetHeight(2.0f);
         },
         {1, 3, 1}},
        {"cylinder along z",
         {1, 1, 1},
         [](SceneObject& o) {
             CylinderCollider& c = o.AddComponent<CylinderCollider>();
             c.SetRadius(1.0f);
             c.SetHeight(4.0f);
             c.SetDirection(Axis::Z);
         },
         {1, 1, 2}},
    };
    for (const Case& c : cases) {
        SceneObject* o = nullptr;
        {
            // Scale and collider are both set before the scope closes, so the shape enters the
            // world already scaled and Reach() needs no step first.
            Scene::BuildScope build(scene);
            o = &Object(c.name, {0, 0, 0});
            o->transform().SetLocalScale(c.scale);
            c.add(*o);
        }
        EXPECT_TRUE(Vec3::Approximately(Reach(), c.reach, 2e-3f)) << c.name;
        // All cases sit at the origin, where a leftover shape would be hit by the next case's
        // rays.
        scene.DestroyImmediate(*o);
    }
}

TEST_F(ColliderTest, SizeChangesAreMadeAtTheNextStep) {
    SceneObject& post = Object("Post", {0, 0, 0});
    CapsuleCollider& capsule = post.AddComponent<CapsuleCollider>();
    EXPECT_NEAR(ReachAlong({1, 0, 0}), 0.5f, 1e-3f);
    capsule.SetRadius(2.0f);
    capsule.SetHeight(6.0f);
    EXPECT_NEAR(ReachAlong({1, 0, 0}), 0.5f, 1e-3f) << "not before the step";
    // One step must apply both setters together: radius 2 across x, and half of height 6 along y.
    Steps(1);
    EXPECT_NEAR(ReachAlong({1, 0, 0}), 2.0f, 1e-3f);
    EXPECT_NEAR(ReachAlong({0, 1, 0}), 3.0f, 1e-3f);

    // A new axis needs another kind of shape; it comes the same way.
    capsule.SetDirection(Axis::Z);
    Steps(1);
    EXPECT_NEAR(ReachAlong({0, 0, 1}), 3.0f, 1e-3f);
    // With the axis turned to z the height counts there, and y falls back to the radius.
    EXPECT_NEAR(ReachAlong({0, 1, 0}), 2.0f, 1e-3f);

    // The shift adds to the radius: 1 + 2 = 3 along y.
    post.GetComponent<Collider>()->SetCenter({0, 1, 0});
    Steps(1);
    EXPECT_NEAR(ReachAlong({0, 1, 0}), 3.0f, 1e-3f);
}

TEST_F(ColliderTest, CollidersBelowABodyBelongToItAndMoveWithIt) {
    SceneObject& raft = Object("Raft", {0, 0, 0});
    RigidBody& body = Body(raft, {1, 0, 0});
    SceneObject& mast = Object("Mast", {0, 0, 2}, &raft.transform());
    BoxCollider& mastBox = mast.AddComponent<BoxCollider>(); // joins after the body
    // Two levels below the raft, so the search for a body must go past the mast, which has none.
    SceneObject& flag = Object("Flag", {0, 0, 4}, &mast.transform());
    SphereCollider& flagBall = flag.AddComponent<SphereCollider>();
    EXPECT_EQ(mastBox.AttachedRigidBody(), &body);
    EXPECT_EQ(flagBall.AttachedRigidBody(), &body);
    Steps(50);
    EXPECT_NEAR(raft.transform().Position().x, 1.0f, 1e-3f);
    // Counts what a ray straight down from y = 5 to y = -5 meets at this x and z.
    const auto hitsAt = [&](float x, float z) { return physics.RayCastAll({{x, 5, z}, {0, -1, 0}}, 10.0f).size(); };
    EXPECT_EQ(hitsAt(1, 2), 1u);
    EXPECT_EQ(hitsAt(1, 4), 1u);
    EXPECT_EQ(hitsAt(0, 2), 0u) << "nothing stayed behind";
}

TEST_F(ColliderTest, ReparentingMovesAColliderBetweenStaticAndABody) {
    SceneObject& raft = Box("Raft", {0, 0, 0}, {2, 0.5f, 2});
    RigidBody& body = Body(raft, {1, 0, 0});
    SceneObject& plank = Box("Plank", {0, 1, 0}, {1, 0.2f, 1});
    Collider& plankBox = *plank.GetComponent<Collider>();
    Steps(10);
    // Floating above the raft is not enough to belong to its body; the parent chain decides.
    EXPECT_EQ(plankBox.AttachedRigidBody(), nullptr);
    EXPECT_EQ(plank.transform().Position(), Vec3(0, 1, 0));

    plank.transform().SetParent(&raft.transform());
    // Taken before a step moves the pair, so any later drift between them shows up as a
    // difference.
    const float offset = plank.transform().Position().x - raft.transform().Position().x;
    Steps(1);
    EXPECT_EQ(plankBox.AttachedRigidBody(), &body);
    Steps(20);
    // Makes sure the raft really travelled: 31 steps at speed 1 come to about 0.62, so a pair that
    // stood still cannot pass.
    EXPECT_GT(raft.transform().Position().x, 0.3f);
    EXPECT_NEAR(plank.transform().Position().x - raft.transform().Position().x, offset, 1e-4f);
    // The ray ends 0.5 below the plank's centre, at y = 0.5, short of the raft's top at 0.25, so
    // the one hit is the plank.
    EXPECT_EQ(physics.RayCastAll({plank.transform().Position() + Vec3(0, 5, 0), {0, -1, 0}}, 5.5f).size(), 1u)
        << "the simulation carries the plank along";

    plank.transform().SetParent(nullptr);
    const Vec3 leftAt = plank.transform().Position();
    Steps(10);
    EXPECT_EQ(plankBox.AttachedRigidBody(), nullptr);
    // Exact equality: once static, the plank must not drift at all while the raft travels on.
    EXPECT_EQ(plank.transform().Position(), leftAt);
    EXPECT_EQ(physics.RayCastAll({leftAt + Vec3(0, 5, 0), {0, -1, 0}}, 5.5f).size(), 1u);
}

TEST_F(ColliderTest, ACollidersBodyDisabledLeavesItStaticWhereItIs) {
    SceneObject& crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    RigidBody& body = Body(crate, {1, 0, 0});
    Collider& box = *crate.GetComponent<Collider>();
    Steps(10);
    body.SetEnabled(false);
    // No step in between: disabling the body releases the collider at once, and enabling it below
    // takes it back as promptly.
    EXPECT_EQ(box.AttachedRigidBody(), nullptr);
    const Vec3 stoppedAt = crate.transform().Position();
    Steps(10);
    EXPECT_EQ(crate.transform().Position(), stoppedAt);
    // One hit means the collider is still in the world, neither dropped with the body nor doubled.
    EXPECT_EQ(physics.RayCastAll({stoppedAt + Vec3(0, 5, 0), {0, -1, 0}}, 10.0f).size(), 1u);
    body.SetEnabled(true);
    EXPECT_EQ(box.AttachedRigidBody(), &body);
    Steps(10);
    EXPECT_NEAR(crate.transform().Position().x, stoppedAt.x + 0.2f, 1e-3f) << "with the velocity it had";
}

TEST_F(ColliderTest, ASolidTurnedTriggerLetsBodiesThroughAndReportsThem) {
    SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    ReportLog& floorLog = Log(floor);
    SceneObject& ball = Ball("Ball", {0, 3, 0}, 0.5f);
    ball.AddComponent<RigidBody>();
    // Comes after the collider was added as a solid, so an existing shape has to change over.
    floor.GetComponent<Collider>()->SetTrigger(true);
    Steps(75);
    // Below -2 the top of the ball is under -1.5, clear of the floor's underside at -1, so the
    // exit must have been reported too.
    EXPECT_LT(ball.transform().Position().y, -2.0f);
    EXPECT_EQ(floorLog.heard, (Heard{"enter Ball", "exit Ball"}));
}

TEST_F(ColliderTest, FrictionIsTheMeanOfTheTwoColliders) {
    // A 0 on either side lets the crate slide, which fits a geometric mean, sqrt(0 * 1) = 0. An
    // arithmetic mean of 0.5 would brake it.
    struct Case {
        float floor, crate;
        bool slides;
    } cases[] = {{0.0f, 1.0f, true}, {1.0f, 0.0f, true}, {1.0f, 1.0f, false}};
    for (const Case& c : cases) {
        SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {100, 1, 100});
        floor.GetComponent<Collider>()->SetFriction(c.floor);
        SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        crate.GetComponent<Collider>()->SetFriction(c.crate);
        RigidBody& body = crate.AddComponent<RigidBody>();
        body.SetDrag(0.0f);
        // Lets the crate settle on the floor before it is pushed; with no drag, friction is then
        // what can slow it.
        Steps(5);
        body.SetVelocity({3, 0, 0});
        Steps(50);
        EXPECT_EQ(body.Velocity().x > 2.9f, c.slides) << c.floor << " " << c.crate << " " << body.Velocity().x;
        scene.DestroyImmediate(floor);
        scene.DestroyImmediate(crate);
    }
}

TEST_F(ColliderTest, SceneFieldsSetTheShapesAndTheBody) {
    RegisterEngineComponents();
    SceneObject& o = Object("Thing", {0, 0, 0});
    // Kept inactive so that no shape enters the world with default values before its fields are
    // read.
    o.SetActive(false);
    struct Setting {
        const char* type;
        nlohmann::json fields;
    } settings[] = {
        {"CapsuleCollider",
         {{"center", {0, 1, 0}},
          {"isTrigger", true},
          {"friction", 0.2},
          {"radius", 2},
          {"height", 5},
          {"direction", "X"}}},
        {"BoxCollider", {{"size", {1, 2, 3}}}},
        {"SphereCollider", {{"radius", 0.25}}},
        {"CylinderCollider", {{"radius", 3}, {"height", 1}, {"direction", "Z"}}},
        {"RigidBody",
         {{"mass", 3},
          {"drag", 0.5},
          {"angularDrag", 0.1},
          {"useGravity", false},
          {"isKinematic", true},
          {"freezePositionY", true},
          {"freezeRotationX", true},
          {"freezeRotationZ", true}}},
    };
    // Goes by type and field name alone; the asserts stop at an unregistered name before its null
    // pointer is used.
    for (const Setting& s : settings) {
        const TypeInfo* type = TypeRegistry::Get().Find(s.type);
        ASSERT_TRUE(type) << s.type;
        Component& c = type->add(o);
        LoadContext context;
        for (const auto& [name, value] : s.fields.items()) {
            const FieldInfo* field = type->FindField(name);
            ASSERT_TRUE(field) << s.type << "." << name;
            field->read(c, value, context);
        }
    }
    const CapsuleCollider& capsule = *o.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Center(), Vec3(0, 1, 0));
    EXPECT_TRUE(capsule.IsTrigger());
    EXPECT_FLOAT_EQ(capsule.Friction(), 0.2f);
    EXPECT_EQ(capsule.Radius(), 2.0f);
    EXPECT_EQ(capsule.Height(), 5.0f);
    EXPECT_EQ(capsule.Direction(), Axis::X);
    EXPECT_EQ(o.GetComponent<BoxCollider>()->Size(), Vec3(1, 2, 3));
    EXPECT_EQ(o.GetComponent<SphereCollider>()->Radius(), 0.25f);
    const CylinderCollider& cylinder = *o.GetComponent<CylinderCollider>();
    EXPECT_EQ(cylinder.Radius(), 3.0f);
    EXPECT_EQ(cylinder.Height(), 1.0f);
    EXPECT_EQ(cylinder.Direction(), Axis::Z);
    const RigidBody& body = *o.GetComponent<RigidBody>();
    EXPECT_EQ(body.Mass(), 3.0f);
    EXPECT_EQ(body.Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.1f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_TRUE(body.PositionFrozen(Axis::Y));
    // Position x and rotation y are absent from the settings and must stay free, which catches a
    // flag written to the wrong axis.
    EXPECT_FALSE(body.PositionFrozen(Axis::X));
    EXPECT_TRUE(body.RotationFrozen(Axis::X));
    EXPECT_FALSE(body.RotationFrozen(Axis::Y));
    EXPECT_TRUE(body.RotationFrozen(Axis::Z));

    // Once active, the shapes are in the world at their loaded sizes: the cylinder
    // reaches 3 across x and y; across z the capsule, its axis 1 above the ray, sqrt(2^2 - 1).
    o.SetActive(true);
    // The furthest of four overlapping shapes counts: along z the ball reaches 0.25, the cylinder
    // 0.5 and the box 1.5, so the capsule's 1.73 wins.
    EXPECT_TRUE(Vec3::Approximately(Reach(), {3, 3, std::sqrt(3.0f)}, 2e-3f));
}
