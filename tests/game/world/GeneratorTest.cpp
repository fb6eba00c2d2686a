/*
 * Checks three parts of the object generator: the weighted choice of a kind for a given draw, the
 * random direction, and the test for a free spot. The first two are static and need no scene; the
 * last places colliders in the fixture's scene and synchronises the physics world before it asks.
 */
#include <gtest/gtest.h>

#include <map>

#include "SeaFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/ObjectGenerator.h"

using namespace game;

namespace {
// Types are handed out in enum order from 0, so an index into the result is also the numeric type
// of that entry.
std::vector<FlowObjectData> Kinds(std::initializer_list<int> weights) {
    std::vector<FlowObjectData> kinds;
    int type = 0;
    for (int w : weights) kinds.push_back({static_cast<ObjectType>(type++), w, 1.0f, 1.0f});
    return kinds;
}
} // namespace

TEST(GeneratorDrawTest, AWeightedDrawWalksTheListInOrder) {
    const auto kinds = Kinds({3, 0, 2});
    const size_t expected[] = {0, 0, 0, 2, 2};
    // The weights add up to 5: draws 0 to 2 fall to entry 0, draws 3 and 4 to entry 2, and entry 1
    // with weight 0 is passed over.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(ObjectGenerator::ChooseKind(kinds, r), expected[r]) << "draw " << r;
    // All weights zero: the draw is 0 and the last entry stands.
    EXPECT_EQ(ObjectGenerator::ChooseKind(Kinds({0, 0, 0}), 0), 2u);
}

TEST(GeneratorDrawTest, RandomDirectionsAreWholeDegreesOnTheSea) {
    engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 d = ObjectGenerator::GetRandomDirection();
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(d.y, 0.0f);
        // With x first, the angle is measured from the z axis.
        const float degrees = std::atan2(d.x, d.z) * engine::Maths::Rad2Deg;
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
    }
}

class GeneratorSpotTest : public SeaFixture {};

TEST_F(GeneratorSpotTest, ASpotIsFreeWhenOnlySeaTilesLieUnderIt) {
    ObjectGenerator& generator = scene.CreateObject("Generator").AddComponent<ObjectGenerator>();
    auto addBox = [&](const char* name, const char* layer, engine::Vec3 at) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.SetLayer(Layer(layer));
        o.transform().SetPosition(at);
        // Only the sea tile is a trigger; the island and the log are solid.
        o.AddComponent<engine::BoxCollider>().SetTrigger(std::string(layer) == "Map");
        return &o;
    };
    addBox("tile", "Map", {0, 0, 0});
    engine::SceneObject* island = addBox("island", "Island", {10, 0, 0});
    addBox("log", "FlowObject", {-10, 0, 0});
    scene.Physics().SyncTransforms();
    EXPECT_TRUE(generator.IsFreeSpot({0, 0, 0})) << "sea tiles do not block";
    EXPECT_TRUE(generator.IsFreeSpot({0, 0, 30})) << "nothing at all under it";
    EXPECT_FALSE(generator.IsFreeSpot({10, 0, 0}));
    EXPECT_FALSE(generator.IsFreeSpot({-10, 0, 0}));
    // No further synchronisation follows, so the collider must drop out of the query at once.
    scene.DestroyImmediate(*island);
    EXPECT_TRUE(generator.IsFreeSpot({10, 0, 0})) << "a destroyed collider never blocks";
}
