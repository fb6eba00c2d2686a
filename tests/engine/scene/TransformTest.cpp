/*
 * Checks how transforms turn local poses into world poses and back, in small hierarchies built in
 * a bare scene without an engine. Most tests set a pose by one route, read it by another and
 * compare within a tolerance. The last two guard what a transform may keep between reads: one
 * checks that version numbers grow with each change along the chain of parents, the other that
 * world matrices read before a change are not returned after it. Both run their cases in order on
 * one hierarchy, so each case starts from what the earlier ones left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "support/ExpectNear.h"

#include "engine/scene/Scene.h"

using namespace engine;

TEST(TransformTest, ChildPoseComposesWithItsParents) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").transform();
    Transform& child = scene.CreateObject("child", &parent).transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // The parent's forward is +x; one unit forward at scale 2 is two units along +x.
    ExpectNear(child.Position(), {12, 0, 0}, 1e-4f);
    // The direction stays of unit length although the parent's scale is 2.
    ExpectNear(child.Forward(), {1, 0, 0}, 1e-4f);
    ExpectNear(child.LossyScale(), {2, 2, 2}, 1e-4f);
    // Seen from the parent at (10, 0, 0) the target is 4 units along -z. Turned by 90 degrees
    // about y, the parent's own +x points along world -z, so that is 4 units along its x, and its
    // scale of 2 halves them: (2, 0, 0).
    child.SetPosition({10, 0, -4});
    ExpectNear(child.LocalPosition(), {2, 0, 0}, 1e-4f);
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNot) {
    Scene scene;
    Transform& a = scene.CreateObject("a").transform();
    Transform& b = scene.CreateObject("b").transform();
    Transform& item = scene.CreateObject("item", &a).transform();
    a.SetPosition({1, 2, 3});
    a.SetEulerAngles({0, 45, 0});
    b.SetPosition({-5, 0, 7});
    b.SetEulerAngles({10, -30, 5});
    // With an uneven scale on a turned parent, the new local position comes out right only if
    // rotation and scale are both undone, in the proper order.
    b.SetLocalScale({1, 3, 1});
    item.SetLocalPosition({0.5f, 0, 2});
    item.SetLocalEulerAngles({0, 20, 0});
    // Taken before the first change of parent, as the measure for the moves below.
    const Vec3 worldPos = item.Position();
    const Quat worldRot = item.Rotation();

    item.SetParent(&b);
    EXPECT_EQ(item.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0);
    ExpectNear(item.Position(), worldPos, 1e-3f);
    EXPECT_TRUE(Quat::Approximately(item.Rotation(), worldRot, 0.05f));

    item.SetParent(nullptr);
    ExpectNear(item.Position(), worldPos, 1e-3f);

    // Passing false keeps the local numbers. Without a parent these equalled the world position,
    // so the same numbers now count from a, and the item moves in the world.
    item.SetParent(&a, false);
    ExpectNear(item.LocalPosition(), worldPos, 1e-3f);
}

TEST(TransformTest, CannotBecomeItsOwnDescendant) {
    Scene scene;
    Transform& root = scene.CreateObject("root").transform();
    Transform& child = scene.CreateObject("child", &root).transform();
    // The call is refused and both links stay as they were. A loop here would leave a walk up the
    // parents without an end.
    root.SetParent(&child);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
}

TEST(TransformTest, LookAtAndFindByPath) {
    Scene scene;
    Transform& eye = scene.CreateObject("eye").transform();
    eye.SetPosition({0, 10, 0});
    eye.LookAt({0, 0, 10});
    // From (0, 10, 0) to (0, 0, 10) is (0, -10, 10), which has the direction (0, -1, 1).
    ExpectNear(eye.Forward(), Vec3{0, -1, 1}.Normalized(), 1e-4f);
    SceneObject& world = scene.CreateObject("World");
    SceneObject& boat = scene.CreateObject("Boat", &world.transform());
    scene.CreateObject("Mast", &boat.transform());
    EXPECT_EQ(scene.Find("World/Boat/Mast")->Name(), "Mast");
    // A path given to a transform starts at its children and leaves out its own name, while the
    // scene's path starts with the name of a root.
    EXPECT_EQ(world.transform().Find("Boat/Mast"), &scene.Find("World/Boat/Mast")->transform());
    EXPECT_EQ(scene.Find("World/Nothing"), nullptr);
    EXPECT_EQ(scene.Find("World/Boat/Mast")->Path(), "World/Boat/Mast");
}

TEST(TransformTest, EverySetterAndReparentingChangesTheVersionAlongTheChain) {
    Scene scene;
    Transform& root = scene.CreateObject("root").transform();
    Transform& middle = scene.CreateObject("middle", &root).transform();
    Transform& leaf = scene.CreateObject("leaf", &middle).transform();
    Transform& other = scene.CreateObject("other").transform();
    struct Case {
        const char* name;
        // The transform whose own version has to grow; leaf sees the change through its chain.
        Transform& moved;
        std::function<void()> move;
    };
    // The order matters: the case that moves root must come before middle gets a new parent,
    // because after that root is no longer above leaf.
    const Case cases[] = {
        {"local position", leaf,
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         }},
        {"local rotation", leaf,
         [&] {
             leaf.SetLocalRotation(Quat::Euler({0, 30, 0}));
         }},
        {"local euler angles", leaf,
         [&] {
             leaf.SetLocalEulerAngles({0, 60, 0});
         }},
        {"local scale", middle,
         [&] {
             middle.SetLocalScale({2, 2, 2});
         }},
        {"world position", root,
         [&] {
             root.SetPosition({0, 0, 3});
         }},
        {"world rotation", middle,
         [&] {
             middle.SetRotation(Quat::Euler({0, 90, 0}));
         }},
        {"look at", leaf,
         [&] {
             leaf.LookAt({5, 0, 5});
         }},
        {"new parent", middle, [&] { middle.SetParent(&other); }},
        {"no parent", middle, [&] { middle.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        const uint64_t before = leaf.ChainVersion();
        // Stops short of middle and so counts leaf alone, which lets the loop tell a change below
        // the stop from one at or above it.
        const uint64_t belowMiddle = leaf.ChainVersion(&middle);
        c.move();
        // Compared with the version of the whole chain, not just the transform's own earlier one:
        // a new version must exceed those of its neighbours, or a change high up could hide behind
        // a newer leaf.
        EXPECT_GT(c.moved.Version(), before) << c.name;
        EXPECT_GT(leaf.ChainVersion(), before) << c.name << ": seen from below";
        if (&c.moved != &leaf) {
            EXPECT_EQ(leaf.ChainVersion(&middle), belowMiddle) << c.name << ": above the stop";
        }
    }
    const uint64_t still = leaf.ChainVersion();
    (void)leaf.Position();
    leaf.SetSiblingIndex(0);
    EXPECT_EQ(leaf.ChainVersion(), still) << "reading and reordering siblings move nothing";
}

namespace {
// The world matrix composed afresh from the local poses, as a transform would without
// keeping anything.
Mat4 ComposedAfresh(const Transform& t) {
    // Reads local values only and climbs to the top by recursion, the parent's matrix on the left,
    // so a stale world matrix cannot slip into the expected result.
    const Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? ComposedAfresh(*t.Parent()) * local : local;
}
} // namespace

TEST(TransformTest, WorldPointsFollowEveryChangeAboveThemAfterBeingRead) {
    Scene scene;
    Transform& root = scene.CreateObject("root").transform();
    Transform& middle = scene.CreateObject("middle", &root).transform();
    Transform& leaf = scene.CreateObject("leaf", &middle).transform();
    Transform& other = scene.CreateObject("other").transform();
    other.SetLocalPosition({-3, 1, 2});
    leaf.SetLocalPosition({0, 0, 1});
    // Each change works on the hierarchy the one before left: moving "other" reaches leaf only
    // because middle was put under it just before.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"leaf moved",
         [&] {
             leaf.SetLocalPosition({1, 2, 3});
         }},
        {"middle turned",
         [&] {
             middle.SetLocalRotation(Quat::Euler({0, 30, 10}));
         }},
        {"root scaled",
         [&] {
             root.SetLocalScale({2, 1, 3});
         }},
        {"root moved in the world",
         [&] {
             root.SetPosition({4, 0, -2});
         }},
        {"middle turned in the world",
         [&] {
             middle.SetRotation(Quat::Euler({0, 90, 0}));
         }},
        {"middle under another parent", [&] { middle.SetParent(&other); }},
        {"the new parent moved",
         [&] {
             other.SetLocalPosition({5, 5, 5});
         }},
        {"middle at the top, as it stood", [&] { middle.SetParent(nullptr, false); }},
        {"nothing", [] {}},
    };
    for (const auto& [name, change] : changes) {
        // Read at every level first, so that anything kept is kept from before the change.
        (void)leaf.Position();
        (void)middle.LocalToWorldMatrix();
        change();
        // Composed after the change, since a new parent with the world pose kept rewrites the
        // local values of middle.
        const Mat4 expected = ComposedAfresh(leaf);
        const Mat4 actual = leaf.LocalToWorldMatrix();
        // Compared exactly, without a tolerance: a kept matrix has to be the same product in the
        // same order, down to the last bit.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(actual.m[i], expected.m[i]) << name << ", entry " << i;
        // The position is expected to equal the parent's matrix applied to the local position,
        // again to the bit.
        const Vec3 point = ComposedAfresh(middle).MultiplyPoint(leaf.LocalPosition());
        EXPECT_EQ(leaf.Position().x, point.x) << name;
        EXPECT_EQ(leaf.Position().y, point.y) << name;
        EXPECT_EQ(leaf.Position().z, point.z) << name;
        // There and back through the scaled and turned chain; the inverse rounds, so this
        // comparison has a tolerance.
        const Vec3 back = leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3}));
        ExpectNear(back, {1, 2, 3}, 1e-3f);
    }
}
