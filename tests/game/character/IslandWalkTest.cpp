/*
 * Walks the castaway between the raft's deck and the island in the shipped scene, and shakes the
 * coconuts from the tree. The set-up fixes the raft in place and builds the island from its
 * template, and a walk then runs frames until walker and jumper both rest. The checks compare the
 * model's parent and the height of its feet with the surface it should stand on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ShippedSceneFixture.h"
#include "game/character/JumpController.h"
#include "game/character/MoveController.h"
#include "game/world/DropObject.h"
#include "game/world/IslandObject.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/TreeObject.h"

using namespace game;
using engine::Vec3;

namespace {

// The shipped scene and island: the raft held at the shore as day 2 holds it, and the
// castaway standing on its deck.
class IslandWalkTest : public ShippedSceneFixture {
protected:
    static constexpr Vec3 RaftAt{0.0f, 0.1f, 0.0f};
    static constexpr Vec3 IslandAt{0.0f, 0.0f, 5.8f}; // its rim touches the raft's front edge
    static constexpr float SandTop = 0.6f;            // the island's top face
    static constexpr float DeckTop = 0.3f;            // the raft's top face, in the world
    // The model's origin is the middle of the castaway, half a body above its feet.
    static constexpr float HalfBody = 0.5f;

    void SetUp() override {
        ShippedSceneFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function. Without this line
        // the code below would go on with a castaway that may be null.
        if (HasFatalFailure()) return;
        walker = castaway->MoveController();
        jumper = castaway->JumpController();
        ASSERT_TRUE(walker && jumper && castaway->Animator());
        model = &castaway->Animator()->transform();
        // Nothing floats in: the sea's objects would bump into the bodies the test puts in place.
        game::GameManager::instance()->ObjectGenerator()->StopGenerate();

        castaway->SetCharacterState(CharacterState::InRaft);
        raft = castaway->StateObjects()[CharacterController::Raft].Get();
        // Kinematic, so that collisions and the castaway's landing cannot push the raft away from
        // the shore.
        raft->GetComponent<engine::RigidBody>()->SetKinematic(true);
        raft->transform().SetPositionAndRotation(RaftAt, engine::Quat::Identity());
        model->SetPosition(RaftAt + Vec3{0.0f, 1.0f, 0.0f});
        std::string error;
        engine::SceneObject* made = engine::SceneLoader::InstantiateTemplate(scene, "Objects/Island", nullptr, &error);
        ASSERT_NE(made, nullptr) << error;
        made->transform().SetPosition(IslandAt);
        island = made->GetComponent<IslandObject>();
        ASSERT_NE(island, nullptr);
        // Both tests use the tree without checking it again.
        ASSERT_NE(island->GetTreeObject(), nullptr);
        Frames(2); // the moved bodies take their places
    }
    // Arrivals are counted rather than flagged, so a callback that ran twice would show as 2.
    struct Walk {
        int reached = 0;
        bool jumped = false;
    };
    Walk WalkTo(Vec3 destination) {
        Walk walk;
        // The callback writes to the local result, so it has to run while this function is still
        // waiting.
        walker->SetDestination(destination, [&walk] { ++walk.reached; });
        // Waits for both, as a jump and the walk need not end in the same frame. The 900 frames
        // keep a walk that never ends from hanging the test.
        for (int i = 0; i < 900 && (walker->Moving() || jumper->Jumping()); ++i) {
            Frames(1);
            // Gathered over the whole walk, since the jump is over by the time the result is read.
            walk.jumped |= jumper->Jumping();
        }
        return walk;
    }
    engine::Transform& Ground() const { return *island->transform().Find("Ground"); }

    MoveController* walker = nullptr;
    JumpController* jumper = nullptr;
    engine::Transform* model = nullptr;
    engine::SceneObject* raft = nullptr;
    IslandObject* island = nullptr;
};

} // namespace

TEST_F(IslandWalkTest, TheCastawayHopsAshoreWalksToTheTreeAndBackOntoTheRaft) {
    engine::Transform* deck = raft->transform().Find("Deck");
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(walker->GetWalkablePlace(model->Position()), nullptr);
    EXPECT_EQ(&walker->GetWalkablePlace(model->Position())->transform(), deck);
    const Vec3 tree = island->GetTreeObject()->transform().Position();

    // The near place on the other surface, seen from the deck towards the tree. The next checks
    // make sure that it lies on the island's ground.
    const Vec3 shore = walker->GetOtherWalkablePlace(model->Position(), tree);
    ASSERT_NE(walker->GetWalkablePlace(shore), nullptr);
    EXPECT_EQ(&walker->GetWalkablePlace(shore)->transform(), &Ground());
    Walk ashore = WalkTo(shore);
    EXPECT_EQ(ashore.reached, 1);
    EXPECT_TRUE(ashore.jumped) << "the rim of water between the deck and the sand is jumped";
    // The model hangs under the surface it stands on, so the parent tells sand from deck.
    EXPECT_EQ(model->Parent(), &Ground());
    // The model's origin is then at 0.6 + 0.5 = 1.1.
    EXPECT_NEAR(model->Position().y - HalfBody, SandTop, 0.01f) << "standing on the sand";

    const Vec3 here = model->Position();
    // One unit from the trunk, on the side the castaway comes from. The y of the direction is
    // zero, so the length is measured on the ground alone.
    const Vec3 besideTree = tree + Vec3{here.x - tree.x, 0.0f, here.z - tree.z}.Normalized() * 1.0f;
    Walk toTree = WalkTo(besideTree);
    EXPECT_EQ(toTree.reached, 1);
    EXPECT_FALSE(toTree.jumped);
    EXPECT_LT(std::hypot(model->Position().x - besideTree.x, model->Position().z - besideTree.z), 0.5f);
    EXPECT_EQ(model->Parent(), &Ground());

    Walk back = WalkTo(raft->transform().Position());
    EXPECT_EQ(back.reached, 1);
    EXPECT_TRUE(back.jumped);
    EXPECT_EQ(model->Parent(), deck);
    // Here the origin is at 0.3 + 0.5 = 0.8, lower than on the sand.
    EXPECT_NEAR(model->Position().y - HalfBody, DeckTop, 0.01f) << "standing on the deck";
}

TEST_F(IslandWalkTest, ShakenCoconutsFallBesideTheTreeAndStayOnTheIsland) {
    TreeObject* tree = island->GetTreeObject();
    const std::vector<DropObject*> coconuts = tree->GetDropObjectAll();
    // Fatal, because with an empty list the loops below would pass without checking anything.
    ASSERT_EQ(coconuts.size(), 3u);
    for (DropObject* coconut : coconuts) coconut->Drop();
    // Two seconds, for the fall and for coming to rest.
    Frames(120);
    const Vec3 trunk = tree->transform().Position();
    for (DropObject* coconut : coconuts) {
        const Vec3 p = coconut->transform().Position();
        SCOPED_TRACE(coconut->sceneObject().Name());
        // The coconut's centre rests 0.22 above the sand, so about 0.82 is expected.
        EXPECT_NEAR(p.y, SandTop + 0.22f, 0.05f) << "resting on the sand";
        EXPECT_LT(std::hypot(p.x - trunk.x, p.z - trunk.z), 1.2f) << "beside the tree";
        // Together with the height this tells a coconut at rest from one that is only passing that
        // height.
        EXPECT_LT(coconut->GetComponent<engine::RigidBody>()->Velocity().Length(), 0.1f);
    }
}
