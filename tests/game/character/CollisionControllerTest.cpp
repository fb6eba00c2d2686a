/*
 * Drifts floating objects into the castaway's water body and checks what the day's progress makes
 * of each touch. A test first sets the day table and the day, then takes objects from the pool,
 * aims them at the body and runs frames until contact. From there an accepted object is counted,
 * at once or at the end of its flight, and goes back to the pool, while others stay afloat.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneLoader.h"
#include "game/character/CollisionController.h"
#include "game/days/DayFixture.h"
#include "game/presentation/GetEffect.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

using namespace game;
using engine::Vec3;

namespace {

// The castaway's water body at the origin, a raft that can be ridden and a small
// island whose shore is a child collider.
const char* Sea = R"({"objects": [
  {"name": "ObjectManager", "components": [
    {"type": "ObjectManager", "objects": ["Objects/Log", "Objects/Lifesaver", "Objects/Raft", "Objects/Bottle"]}]},
  {"name": "WaterBody", "layer": "Character", "transform": {"position": [0, 0.2, 0]}, "components": [
    {"type": "RigidBody", "mass": 2, "useGravity": false, "freezePositionY": true,
     "freezeRotationX": true, "freezeRotationZ": true},
    {"type": "CapsuleCollider", "radius": 0.55, "height": 1.6, "direction": "Y"},
    {"type": "CollisionController", "objectType": "None"}]},
  {"name": "Raft", "layer": "Character", "transform": {"position": [0, 0.1, 6]}, "components": [
    {"type": "RigidBody", "mass": 4, "useGravity": false, "freezePositionY": true,
     "freezeRotationX": true, "freezeRotationZ": true},
    {"type": "BoxCollider", "size": [2.6, 0.4, 2.6]},
    {"type": "CollisionController", "objectType": "Raft"}]},
  {"name": "Island", "layer": "Island", "transform": {"position": [0, 0, -8]}, "components": [
    {"type": "NormalObject", "objectType": "Island"}],
   "children": [{"name": "Shore", "layer": "Island", "components": [{"type": "BoxCollider", "size": [6, 1, 2]}]}]}
]})";

// The day fixture brings the scene, the frames and the day table. This one adds the sea, whose
// objects each test finds by name.
class CollisionControllerTest : public DayFixture {
protected:
    void SetUp() override {
        // Has to come first, as the sea is loaded into what the base sets up.
        DayFixture::SetUp();
        const engine::SceneLoadResult loaded = engine::SceneLoader::LoadSceneText(scene, Sea, "Sea.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Frames(1);
    }
    // A floating object of the kind, drifting from `from` at `velocity`.
    FlowObject* Drift(ObjectType kind, Vec3 from, Vec3 velocity, bool initialised = true) {
        auto* flow = dynamic_cast<FlowObject*>(Pool().GenerateObject(kind));
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and null is returned for the caller to check.
        EXPECT_NE(flow, nullptr);
        if (!flow) return nullptr;
        // Skipped for an object that is to be unready. It still gets its velocity below, so it
        // drifts and touches like the others.
        if (initialised) flow->Initialize({velocity});
        flow->Rigidbody()->SetVelocity(velocity);
        flow->Rigidbody()->SetAngularVelocity({});
        // Placed by hand, so the start does not depend on where the pool puts a new object.
        flow->transform().SetPosition(from);
        return flow;
    }
    CollisionController& WaterBody() const { return *scene.Find("WaterBody")->GetComponent<CollisionController>(); }

    // Bound while the fixture is constructed, before SetUp, so the manager has to exist once the
    // base class is constructed. The pool is looked up on each call instead, because it arrives
    // with the sea.
    DayProgressManager& progress = *DayProgressManager::instance();
    ObjectManager& Pool() const { return *ObjectManager::instance(); }
};

} // namespace

TEST_F(CollisionControllerTest, AnAskedObjectCountsAtContactAndShrinksBackIntoThePool) {
    UseTable("1,0,3,2,0,0,5,1,2,1\n"); // two bottles first
    progress.SetDay(1);
    // The three come from different sides, each from 3 units away at 3 units a second, so they
    // reach the castaway within a second and do not meet each other first.
    FlowObject* bottle = Drift(ObjectType::Bottle, {3, 0.1f, 0}, {-3, 0, 0});
    FlowObject* lifesaver = Drift(ObjectType::Lifesaver, {0, 0.1f, 3}, {0, 0, -3});
    FlowObject* unready = Drift(ObjectType::Bottle, {-3, 0.1f, 0}, {3, 0, 0}, false);
    ASSERT_TRUE(bottle && lifesaver && unready);

    // Stays at -1 if nothing is counted within 60 frames, which the check after the loop reports.
    int contactFrame = -1;
    for (int frame = 0; frame < 60 && contactFrame < 0; ++frame) {
        Frames(1);
        if (progress.CurrentGetCount() == 1) contactFrame = frame;
    }
    ASSERT_GE(contactFrame, 0) << "the bottle never counted";
    // Already off in the frame of the count, so a further touch while it shrinks cannot count
    // again.
    EXPECT_FALSE(bottle->EnableGet());
    EXPECT_LT(bottle->transform().Position().x, 1.3f) << "counted when it touched, not before";
    // Time for the bottle to shrink away, and for the unready one to have touched as well.
    Frames(40);
    EXPECT_EQ(progress.CurrentGetCount(), 1) << "an unready bottle is not counted";
    EXPECT_FALSE(bottle->sceneObject().ActiveSelf()) << "back in the pool once it has shrunk";
    // Exactly one: the unready bottle is of the same kind and has to be still out.
    EXPECT_EQ(Pool().IdleCount(ObjectType::Bottle), 1);
    EXPECT_TRUE(lifesaver->sceneObject().ActiveSelf()) << "not asked for: it keeps floating";
    EXPECT_TRUE(lifesaver->EnableGet());
    EXPECT_TRUE(unready->sceneObject().ActiveSelf());
}

// The report names the body's own object: a floating object above it in the tree is
// not the one that touched.
TEST_F(CollisionControllerTest, AFloatingObjectOnTheParentOfTheBodyThatTouchedIsNotCounted) {
    UseTable("1,0,3,2,0,0,5,1,2,1\n"); // two bottles first
    progress.SetDay(1);
    const engine::SceneLoadResult loaded = engine::SceneLoader::LoadSceneText(scene, R"({"objects": [
      {"name": "Crate", "layer": "FlowObject", "components": [{"type": "FlowObject", "objectType": "Bottle"}],
       "children": [{"name": "Float", "layer": "FlowObject", "transform": {"position": [3, 0.1, 0]}, "components": [
        {"type": "RigidBody", "mass": 1, "useGravity": false, "freezePositionY": true},
        {"type": "CapsuleCollider", "radius": 0.18, "height": 0.9, "direction": "Z"}]}]}]})",
                                                                              "crate.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    // The floating object sits on the parent, while body and collider are on the child. It is
    // initialised, so being unready cannot be the reason it is not counted.
    FlowObject& crate = *scene.Find("Crate")->GetComponent<FlowObject>();
    crate.Initialize({});
    engine::RigidBody& body = *scene.Find("Crate/Float")->GetComponent<engine::RigidBody>();
    body.SetVelocity({-3, 0, 0});
    Frames(60);
    // Proves that contact took place. Without it, a count of zero would also be met by a body that
    // missed.
    EXPECT_LT(scene.Find("WaterBody")->transform().Position().x, -0.1f) << "it never pushed the castaway";
    EXPECT_EQ(progress.CurrentGetCount(), 0);
    EXPECT_TRUE(crate.EnableGet());
}

TEST_F(CollisionControllerTest, ALogCountsWhenItsFlightEndsAndOnlyOnce) {
    UseTable("1,0,0,3,0,3,0,1,2,1\n");
    progress.SetDay(1);
    FlowObject* log = Drift(ObjectType::Log, {0, 0.1f, 3}, {0, 0, -3});
    ASSERT_NE(log, nullptr);
    // Stops in the frame the effect first appears, so the frames counted below start from the
    // contact.
    for (int frame = 0; frame < 60 && !log->GetComponent<GetEffect>(); ++frame) Frames(1);
    ASSERT_NE(log->GetComponent<GetEffect>(), nullptr) << "the log never took off";
    EXPECT_FALSE(log->EnableGet()) << "in flight it is no longer collectable";
    // Called directly, so the second touch is certain. It must neither add a second flight nor
    // count the log early.
    WaterBody().OnCollisionEnter(log->sceneObject()); // it touches again on its way
    EXPECT_EQ(log->sceneObject().GetComponents<GetEffect>().size(), 1u);
    EXPECT_EQ(progress.CurrentGetCount(), 0) << "counted only on arrival";

    // 0.4 s of flight, from the frame after the contact's: it lands in the 24th.
    Frames(23);
    EXPECT_EQ(progress.CurrentGetCount(), 0);
    Frames(1);
    EXPECT_EQ(progress.CurrentGetCount(), 1);
    EXPECT_FALSE(log->sceneObject().ActiveSelf());
    EXPECT_EQ(Pool().IdleCount(ObjectType::Log), 1);
    // Runs well past the landing, to show that arrival counts once and that the effect is removed
    // from the log.
    Frames(30);
    EXPECT_EQ(progress.CurrentGetCount(), 1);
    EXPECT_EQ(log->GetComponent<GetEffect>(), nullptr) << "the flight is over";
}

TEST_F(CollisionControllerTest, TheRaftIsRiddenAndTheIslandsShoreIsALanding) {
    UseTable("1,1,2,0,2,8,0,0,0,1\n");
    progress.SetDay(1);
    engine::RigidBody& body = *scene.Find("WaterBody")->GetComponent<engine::RigidBody>();
    // Of the same kind as the ridden raft but a floating object, so it touches without moving the
    // day on.
    FlowObject* raftLog = Drift(ObjectType::Raft, {3, 0.1f, 0}, {-3, 0, 0});
    ASSERT_NE(raftLog, nullptr);
    Frames(60);
    EXPECT_EQ(progress.CurrentDayProgressNo(), 0) << "a floating raft is not the ridden one";

    // From the origin the gap is 6 - 1.3 - 0.55 = 4.15 units, about 62 frames at 4 units a second.
    // The loop allows 120.
    body.SetVelocity({0, 0, 4});
    for (int i = 0; i < 120 && progress.CurrentDayProgressNo() == 0; ++i) Frames(1);
    EXPECT_EQ(progress.CurrentDayProgressNo(), 1) << "the raft was ridden";

    // Out of the way before the second run, and the body goes back to the middle so that its path
    // to the island is known.
    scene.Find("Raft")->SetActive(false);
    body.transform().SetPosition({0, 0.2f, 0});
    body.SetVelocity({0, 0, -4});
    for (int i = 0; i < 120 && progress.CurrentDayProgressNo() == 1; ++i) Frames(1);
    // The collider is on the child and the island's object type on its parent, so here the parent
    // does answer for the touch, unlike for a floating object.
    EXPECT_EQ(progress.CurrentDayProgressNo(), 2) << "landed on the island through its shore";
}
