/*
 * Lays boxes and balls around a ray, casts it through the physics world and checks which colliders
 * come back, and where they were hit. The fixture swaps the program-wide project settings for
 * three known layers and puts the old ones back afterwards, since every test shares that one
 * object. Hits are compared as sorted names, so no test depends on the order the query returns
 * them in. A transform written by a test reaches the query only after a step or a sync, so the
 * moving tests make one of those calls before they cast again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/core/ProjectSettings.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsWorldRayCastTest : public PhysicsTest {
protected:
    // Copies the settings before touching them, because Current() hands out the shared object
    // itself. The layer names go in before the mask that is looked up from them; a name's place in
    // the list is its layer number, so "Hidden" is layer 2.
    void SetUp() override {
        PhysicsTest::SetUp();
        saved = ProjectSettings::Current();
        ProjectSettings& settings = ProjectSettings::Current();
        settings.layers = {"Default", "Map", "Hidden"};
        settings.hiddenFromQueries = settings.GetMask({"Hidden"});
    }
    void TearDown() override { ProjectSettings::Current() = saved; }

    // Sorts the names, so expected lists are written alphabetically. A hit whose collider is gone
    // becomes "(dead)", which fails the comparison instead of being dereferenced.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
            names.push_back(hit.collider ? hit.collider->sceneObject().Name() : "(dead)");
        std::sort(names.begin(), names.end());
        return names;
    }
    // The pointer leads into the caller's vector, so that vector has to outlive it. Hits with a
    // dead collider are skipped before their name is asked for, and null means that no live hit
    // has the name.
    static const RaycastHit* HitOn(const std::vector<RaycastHit>& hits, const std::string& name) {
        for (const RaycastHit& hit : hits)
            if (hit.collider && hit.collider->sceneObject().Name() == name) return &hit;
        return nullptr;
    }

    ProjectSettings saved;
    // Starts at the origin with a direction of length one, so a hit's distance equals the z of the
    // point hit.
    const Ray alongZ{{0, 0, 0}, {0, 0, 1}};
};

} // namespace

// The crate's near face is at 5 - 1 = 4 and the bubble's surface at 10 - 1 = 9. Beyond starts at
// 29, past the ray's 20.
TEST_F(PhysicsWorldRayCastTest, ReturnsEveryHitWithItsPointNormalAndDistanceTriggersIncluded) {
    Box("Crate", {0, 0, 5}, {2, 2, 2});
    Ball("Bubble", {0, 0, 10}, 1.0f, true);
    Box("Beyond", {0, 0, 30}, {2, 2, 2});
    const std::vector<RaycastHit> hits = physics.RayCastAll(alongZ, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Bubble", "Crate"}));
    // The assertion above ends the test if a name is missing, so HitOn finds both.
    const RaycastHit& crate = *HitOn(hits, "Crate");
    EXPECT_TRUE(Vec3::Approximately(crate.point, {0, 0, 4}, 1e-3f));
    EXPECT_TRUE(Vec3::Approximately(crate.normal, {0, 0, -1}, 1e-3f));
    EXPECT_NEAR(crate.distance, 4.0f, 1e-3f);
    const RaycastHit& bubble = *HitOn(hits, "Bubble");
    EXPECT_NEAR(bubble.distance, 9.0f, 1e-2f);
    EXPECT_TRUE(Vec3::Approximately(bubble.normal, {0, 0, -1}, 1e-2f));
}

TEST_F(PhysicsWorldRayCastTest, SeesOnlyTheLayersOfItsMaskAndByDefaultNoHiddenOne) {
    // The layers are set after the boxes have entered the world and no step follows, so the query
    // has to honour a layer changed since then.
    Box("Plain", {0, 0, 3}, {1, 1, 1}).SetLayer(0);
    Box("Tile", {0, 0, 6}, {1, 1, 1}, true).SetLayer(1);
    Box("Area", {0, 0, 9}, {1, 1, 1}, true).SetLayer(2);
    const ProjectSettings& settings = ProjectSettings::Current();
    struct Case {
        uint32_t mask;
        std::vector<std::string> seen;
    } cases[] = {
        {settings.DefaultQueryMask(), {"Plain", "Tile"}},
        {settings.GetMask({"Map"}), {"Tile"}},
        {settings.GetMask({"Hidden"}), {"Area"}},
        {settings.GetMask({"Default", "Hidden"}), {"Area", "Plain"}},
        {0u, {}},
    };
    // A mask that names Hidden outright does find Area; only the default mask leaves that layer
    // out. A mask of 0 finds nothing.
    for (const Case& c : cases) EXPECT_EQ(Names(physics.RayCastAll(alongZ, 20.0f, c.mask)), c.seen) << c.mask;
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 20.0f)), (std::vector<std::string>{"Plain", "Tile"}))
        << "the default argument is the default query mask";
}

// Far's near face is at 7.5, so a ray of 7.0 falls short and one of 7.6 reaches it. Aside spans x
// from 1.5 to 2.5 and the ray runs along x = 0.
TEST_F(PhysicsWorldRayCastTest, StopsAtItsLengthAndMissesWhatIsBeside) {
    Box("Near", {0, 0, 3}, {1, 1, 1});
    Box("Far", {0, 0, 8}, {1, 1, 1});
    Box("Aside", {2, 0, 5}, {1, 1, 1});
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 7.0f)), (std::vector<std::string>{"Near"}));
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 7.6f)), (std::vector<std::string>{"Far", "Near"}));
    EXPECT_TRUE(physics.RayCastAll(alongZ, 0.0f).empty());
}

TEST_F(PhysicsWorldRayCastTest, HitsOnDestroyedOrDeactivatedCollidersNeverComeBack) {
    SceneObject& crate = Box("Crate", {0, 0, 5}, {2, 2, 2});
    SceneObject& buoy = Box("Buoy", {0, 0, 8}, {1, 1, 1});
    // Kept past the destruction below, to see what an old hit says about a collider that is gone.
    const std::vector<RaycastHit> before = physics.RayCastAll(alongZ, 20.0f);
    ASSERT_EQ(Names(before), (std::vector<std::string>{"Buoy", "Crate"}));

    scene.DestroyImmediate(crate);
    buoy.SetActive(false);
    EXPECT_TRUE(physics.RayCastAll(alongZ, 20.0f).empty());
    EXPECT_FALSE(HitOn(before, "Crate")) << "an old hit's collider tests false once destroyed";
    // Reactivation alone brings the collider back to the query; no step is run in between.
    buoy.SetActive(true);
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 20.0f)), (std::vector<std::string>{"Buoy"}));
}

TEST_F(PhysicsWorldRayCastTest, SeesMovedCollidersAfterTheStepOrASync) {
    SceneObject& crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    crate.transform().SetPosition({3, 0, 5});
    // Writing the transform leaves the collider at its old place in the world until the next push.
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 20.0f)), (std::vector<std::string>{"Crate"})) << "not pushed yet";
    physics.SyncTransforms();
    EXPECT_TRUE(physics.RayCastAll(alongZ, 20.0f).empty());

    // Grown to cover the ray by its object's scale, as a tween does.
    crate.transform().SetLocalScale({8, 1, 1});
    // At a scale of 8 the crate spans x from -1 to 7 and covers the ray again, while its near face
    // stays at z = 4.5.
    Steps(1);
    const std::vector<RaycastHit> hits = physics.RayCastAll(alongZ, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Crate"}));
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsWorldRayCastTest, SeesCollidersMovedOrScaledThroughTheirParents) {
    // A static crate on a plain dock: moving the dock moves the crate.
    SceneObject& dock = Object("Dock", {0, 0, 5});
    // Object() sets a world position after parenting, so the crate sits at z = 5 and not at 10.
    SceneObject& crate = Object("Crate", {0, 0, 5}, &dock.transform());
    crate.AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(Names(physics.RayCastAll(alongZ, 20.0f)), (std::vector<std::string>{"Crate"}));
    dock.transform().SetPosition({3, 0, 5});
    Steps(1);
    EXPECT_TRUE(physics.RayCastAll(alongZ, 20.0f).empty());

    // A drifting raft with a plank on a child: the plank rides along, and grows with the
    // raft's scale once the raft has been left to drift for a while.
    SceneObject& raft = Object("Raft", {0, 0, 10});
    // At speed 1, ten steps of 0.02 carry the raft about 0.2 along z. The distances below are
    // therefore taken from its current position.
    Body(raft, {0, 0, 1});
    SceneObject& plank = Object("Plank", {0, 0, 10}, &raft.transform());
    plank.AddComponent<BoxCollider>();
    Steps(10);
    std::vector<RaycastHit> hits = physics.RayCastAll(alongZ, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Plank"}));
    EXPECT_NEAR(hits[0].distance, raft.transform().Position().z - 0.5f, 1e-3f);
    // The plank is a unit cube, so this scale takes its half depth from 0.5 to 2 and brings the
    // near face closer by 1.5.
    raft.transform().SetLocalScale({1, 1, 4});
    Steps(1);
    hits = physics.RayCastAll(alongZ, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Plank"}));
    EXPECT_NEAR(hits[0].distance, raft.transform().Position().z - 2.0f, 1e-3f);
}

TEST_F(PhysicsWorldRayCastTest, HitsTheChildCollidersOfARotatedBodyWhereTheyAre) {
    // Kept outside the scope, because the boat is needed after the scope has closed and its parts
    // are in the world.
    SceneObject* built = nullptr;
    {
        Scene::BuildScope build(scene);
        built = &Object("Boat", {0, 0, 0});
        built->transform().SetRotation(Quat::Euler(0, 90, 0)); // local +z is world +x
        SceneObject& boat = *built;
        SceneObject& bow = Object("Bow", {0, 0, 0}, &boat.transform());
        bow.transform().SetLocalPosition({0, 0, 4});
        bow.AddComponent<BoxCollider>();
        SceneObject& stern = Object("Stern", {0, 0, 0}, &boat.transform());
        stern.transform().SetLocalPosition({0, 0, -4});
        // The centre offset turns with the boat too: local z of -4 - 1 = -5 becomes world x = -5.
        stern.AddComponent<SphereCollider>().SetCenter({0, 0, -1});
        boat.AddComponent<RigidBody>().SetKinematic(true);
    }
    SceneObject& boat = *built;
    ASSERT_TRUE(boat.GetComponent<RigidBody>());
    ASSERT_EQ(scene.Find("Boat/Bow")->GetComponent<BoxCollider>()->AttachedRigidBody(), boat.GetComponent<RigidBody>());
    // Rays along world z through x = 4 and x = -5 meet one child each.
    const Ray bowRay{{4, 0, -10}, {0, 0, 1}};
    const Ray sternRay{{-5, 0, -10}, {0, 0, 1}};
    // Both children reach 0.5 from their centres towards the ray's start at z = -10, which makes
    // both distances 9.5.
    std::vector<RaycastHit> hits = physics.RayCastAll(bowRay, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Bow"}));
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);
    hits = physics.RayCastAll(sternRay, 20.0f);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Stern"}));
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-3f);

    // Turned back by its transform, the kinematic boat lays its children along z.
    boat.transform().SetRotation(Quat::Identity());
    Steps(1);
    // Bow now lies at z = 4 and Stern's sphere at z = -5, both on x = 0, so the ray through x = 4
    // misses and one along the z axis meets both.
    EXPECT_TRUE(physics.RayCastAll(bowRay, 20.0f).empty());
    hits = physics.RayCastAll({{0, 0, -10}, {0, 0, 1}}, 30.0f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Bow", "Stern"}));
}
