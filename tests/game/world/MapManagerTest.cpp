/*
 * Checks how nine sea tiles are laid out again around the castaway. A tile reports colliders
 * entering and leaving to the manager, which keeps a list of the zones now occupied; when exactly
 * one is left, that tile becomes the centre and the other eight fill the slots around it in entry
 * order. The tests call the trigger handlers directly, so no physics step is needed, and they move
 * tiles by hand to choose the centre.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>

#include "SeaFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterController.h"
#include "game/world/MapManager.h"

using namespace game;
using engine::Vec3;

namespace {

class MapManagerTest : public SeaFixture {
protected:
    void SetUp() override {
        SeaFixture::SetUp();
        engine::Scene::BuildScope build(scene);
        nlohmann::json paths = nlohmann::json::array();
        // The paths are listed in index order, so tiles[i] is also entry i of the manager's maps.
        // The expected layouts depend on that.
        for (int i = 0; i < 9; ++i) {
            engine::SceneObject& tile = scene.CreateObject("Tile" + std::to_string(i));
            tile.SetLayer(Layer("Map"));
            tiles[i] = &tile.AddComponent<Map>();
            paths.push_back("Tile" + std::to_string(i));
        }
        engine::SceneObject& managerObject = scene.CreateObject("MapManager");
        manager = &managerObject.AddComponent<MapManager>();
        engine::LoadContext context;
        context.findObject = [this](std::string_view path) { return scene.Find(path); };
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find<MapManager>();
        type->FindField("maps")->read(*manager, paths, context);
        // The distance between neighbouring tiles, seen as the 20 in the expected offsets.
        type->FindField("pos")->read(*manager, 20.0f, context);
        // Runs whatever the field reads put off, so it has to come after both of them.
        context.RunDeferred();

        engine::SceneObject& character = scene.CreateObject("Character");
        character.AddComponent<CharacterController>();
        // Walks over the addresses of the two collider members, so one body creates both and
        // stores each in its own field. Both hang under the object with the CharacterController,
        // which is how a collider is known to be the castaway's.
        for (auto* body : {&waterBody, &raft}) {
            engine::SceneObject& o =
                scene.CreateObject(body == &waterBody ? "WaterBody" : "Raft", &character.transform());
            o.SetLayer(Layer("Character"));
            *body = &o.AddComponent<engine::SphereCollider>();
        }
    }
    Vec3 At(int i) const { return tiles[i]->transform().Position(); }
    void Enter(int tile, engine::Collider& c) { tiles[tile]->OnTriggerEnter(c); }
    void Leave(int tile, engine::Collider& c) { tiles[tile]->OnTriggerExit(c); }

    std::array<Map*, 9> tiles{};
    MapManager* manager = nullptr;
    engine::Collider* waterBody = nullptr;
    engine::Collider* raft = nullptr;
};

void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_TRUE(Vec3::Approximately(actual, expected, 1e-3f)) << actual.x << "," << actual.y << "," << actual.z;
}

} // namespace

TEST_F(MapManagerTest, ClearCentresEntryZeroUnderTheTargetAndLaysTheRestAround) {
    engine::SceneObject& target = scene.CreateObject("target");
    target.transform().SetPosition({12.5f, 3.0f, -40.0f});
    // Only x and z of the target are taken: its height of 3 becomes 0 in the layout.
    manager->Clear(target.transform());
    ExpectAt(At(0), {12.5f, 0, -40});
    // Entries 1..8 fill the slots row by row from the far left, skipping the centre.
    const Vec3 offsets[] = {{-20, 0, 20}, {0, 0, 20},    {20, 0, 20}, {-20, 0, 0},
                            {20, 0, 0},   {-20, 0, -20}, {0, 0, -20}, {20, 0, -20}};
    // Entry 1, for example, lands at 12.5 - 20 = -7.5 and -40 + 20 = -20.
    for (int i = 1; i < 9; ++i) ExpectAt(At(i), Vec3{12.5f, 0, -40} + offsets[i - 1]);
}

TEST_F(MapManagerTest, TheGridFollowsTheOneZoneTheCastawayIsIn) {
    tiles[3]->transform().SetPosition({100, 0, 100});
    Enter(3, *waterBody);
    ASSERT_EQ(manager->CurrentEnterMapList().size(), 1u);
    // Tile 3 is the centre, so the others close ranks in entry order: tile 4 takes the slot after
    // tile 2.
    const int order[] = {0, 1, 2, 4, 5, 6, 7, 8};
    const Vec3 slots[] = {{-20, 0, 20}, {0, 0, 20},    {20, 0, 20}, {-20, 0, 0},
                          {20, 0, 0},   {-20, 0, -20}, {0, 0, -20}, {20, 0, -20}};
    for (int k = 0; k < 8; ++k) ExpectAt(At(order[k]), Vec3{100, 0, 100} + slots[k]);

    // Straddling two zones: nothing moves; leaving one re-lays around the other.
    tiles[5]->transform().SetPosition({120, 0, 100});
    Enter(5, *waterBody);
    // Still the first slot around tile 3, 100 - 20 and 100 + 20, because two zones are occupied.
    ExpectAt(At(0), {80, 0, 120});
    Leave(3, *waterBody);
    // Tile 5 at (120, 0, 100) is now the centre, so the first slot is (100, 0, 120). Tile 3 gets
    // the slot to its left, which is where it already stood.
    ExpectAt(At(0), {100, 0, 120});
    ExpectAt(At(3), {100, 0, 100});
    Enter(5, *waterBody); // already current: not added twice, the grid is laid again
    EXPECT_EQ(manager->CurrentEnterMapList().size(), 1u);
}

TEST_F(MapManagerTest, AHiddenBodyLeavesNoStaleZoneBehind) {
    // The water body straddles two zones when the raft takes over and hides it.
    Enter(0, *waterBody);
    Enter(1, *waterBody);
    waterBody->sceneObject().SetActive(false); // hidden: no leave is reported
    Enter(1, *raft);
    Enter(2, *raft);
    // This leave has to clear more than the raft's own entry. The hidden water body is still noted
    // in zones 0 and 1, and counting it would keep both alive; only zone 2, with the raft inside,
    // may remain.
    Leave(1, *raft);
    ASSERT_EQ(manager->CurrentEnterMapList().size(), 1u) << "zone 0 held only the hidden body";
    EXPECT_EQ(manager->CurrentEnterMapList()[0].Get(), tiles[2]);
    const Vec3 centre = At(2);
    // With a single zone left the grid is laid around tile 2, so the stale entries no longer block
    // the move.
    ExpectAt(At(0), centre + Vec3{-20, 0, 20});
}

TEST_F(MapManagerTest, AZoneStaysWhileAnotherBodyOfTheCastawayIsInside) {
    Enter(4, *waterBody);
    Enter(4, *raft);
    // The zone goes by the bodies inside it, so the first leave must not drop it while the raft is
    // still there.
    Leave(4, *waterBody);
    EXPECT_EQ(manager->CurrentEnterMapList().size(), 1u);
    Leave(4, *raft);
    EXPECT_TRUE(manager->CurrentEnterMapList().empty());
}

TEST_F(MapManagerTest, CollidersThatAreNotTheCastawaysAreIgnored) {
    engine::SceneObject& stray = scene.CreateObject("stray");
    stray.SetLayer(Layer("Character")); // the right layer but no castaway above it
    engine::Collider& c = stray.AddComponent<engine::SphereCollider>();
    Enter(4, c);
    // The reverse case: the castaway stands above this collider, but its layer is wrong. Both
    // conditions have to hold for a zone to count.
    waterBody->sceneObject().SetLayer(Layer("FlowObject"));
    Enter(4, *waterBody);
    EXPECT_TRUE(manager->CurrentEnterMapList().empty());
}
