/*
 * Follows the layer rules from the settings file to the trigger calls a running engine makes. The
 * engine tests put a trigger on layer 1 and bodies on layers 2 and 3, run a few frames and look at
 * who was heard. They share the current project settings and two file-level records, so each test
 * resets the record it uses and holds a guard that puts the settings back. Whether the guard or
 * the engine comes first is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Lives outside the component so that it can still be read after the engine and its scene are
// gone.
int entered = 0;
class Counter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++entered; }
};

std::vector<std::string> names;
class NameLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { names.push_back(other.sceneObject().Name()); }
};

// The game's layers for as long as it lives: the map meets only the character.
class MapMeetsOnlyTheCharacter {
public:
    MapMeetsOnlyTheCharacter() {
        ProjectSettings& settings = ProjectSettings::Current();
        settings.layers = {"Default", "Map", "Character", "FlowObject"};
        settings.layerMeets[1] = 1u << 2;
        // Clears the map's bit in the other rows to match its own row. Row 1 is included, so the
        // map does not meet itself either.
        for (int b = 0; b < 32; ++b)
            if (b != 2) settings.layerMeets[b] &= ~(1u << 1);
    }
    ~MapMeetsOnlyTheCharacter() { ProjectSettings::Current() = saved; }
    // A copy would put the old settings back when it died, while the first guard was still in use.
    MapMeetsOnlyTheCharacter(const MapMeetsOnlyTheCharacter&) = delete;
    MapMeetsOnlyTheCharacter& operator=(const MapMeetsOnlyTheCharacter&) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the settings as they were before
    // the change.
    const ProjectSettings saved = ProjectSettings::Current();
};

} // namespace

TEST(LayerMeetsTest, TheSettingsFileKeepsLayersApartBothWays) {
    ProjectSettings s;
    std::string error;
    ASSERT_TRUE(ProjectSettingsFile::Parse(R"({"layers": ["Default", "Map", "Character", "FlowObject"],
        "tags": ["Untagged"], "layerMeets": {"Map": ["Character"]}})",
                                           "settings.json", s, error))
        << error;
    EXPECT_TRUE(s.LayersMeet(1, 2));
    EXPECT_TRUE(s.LayersMeet(2, 1));
    EXPECT_FALSE(s.LayersMeet(1, 3));
    EXPECT_FALSE(s.LayersMeet(3, 1));
    // The map's list names only the character, so the map is kept from itself as well.
    EXPECT_FALSE(s.LayersMeet(1, 1));
    EXPECT_TRUE(s.LayersMeet(3, 0)) << "layers left out meet everything";
    // A layer name that is not in the list fails the parse, and the error must say which entry was
    // at fault.
    EXPECT_FALSE(ProjectSettingsFile::Parse(
        R"({"layers": ["Default"], "tags": ["Untagged"], "layerMeets": {"Sea": []}})", "settings.json", s, error));
    EXPECT_NE(error.find("layerMeets.Sea"), std::string::npos) << error;
}

TEST(LayerMeetsTest, ATriggerHearsOnlyTheLayersItMeets) {
    // Comes before the engine here, so the world is made with these layers already set.
    const MapMeetsOnlyTheCharacter layers;
    entered = 0;
    {
        Engine engine;
        Scene& scene = engine.scene();
        SceneObject& zone = scene.CreateObject("zone");
        zone.SetLayer(1);
        zone.AddComponent<BoxCollider>().SetTrigger(true);
        zone.AddComponent<Counter>();
        for (int layer : {2, 3}) {
            SceneObject& body = scene.CreateObject("body");
            body.SetLayer(layer);
            // Zone and bodies are all left where they are created, one over the other; without
            // gravity the bodies do not fall out of the zone.
            body.AddComponent<RigidBody>().SetUseGravity(false);
            body.AddComponent<SphereCollider>();
        }
        for (int i = 0; i < 5; ++i) engine.Frame(Engine::HeadlessFrame);
    }
    EXPECT_EQ(entered, 1) << "the character is heard, the floating object is not";
}

TEST(LayerMeetsTest, ALayerChangedInTheWorldIsHeardAsTheNewLayer) {
    Engine engine; // its world is made before the settings change
    const MapMeetsOnlyTheCharacter layers;
    names.clear();
    Scene& scene = engine.scene();
    SceneObject& zone = scene.CreateObject("zone");
    zone.SetLayer(1);
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    zone.AddComponent<NameLog>();
    SceneObject* bodies[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& body = scene.CreateObject(i == 0 ? "now the character" : "now floating");
        // Places the bodies at x = 5 and x = 8, away from the zone, so that nothing is heard under
        // their first layers.
        body.transform().SetPosition({5.0f + 3.0f * float(i), 0, 0});
        // The layers start the wrong way round. If the world kept the old ones, "now floating"
        // would be heard in place of the other.
        body.SetLayer(i == 0 ? 3 : 2);
        body.AddComponent<RigidBody>().SetUseGravity(false);
        body.AddComponent<SphereCollider>();
        bodies[i] = &body;
    }
    // These frames bring the bodies into the world on their first layers, so the change below
    // meets proxies that already exist.
    for (int i = 0; i < 3; ++i) engine.Frame(Engine::HeadlessFrame);
    bodies[0]->SetLayer(2); // now the character's
    bodies[1]->SetLayer(3); // now a floating object's
    for (SceneObject* body : bodies) body->transform().SetPosition({0, 0, 0});
    for (int i = 0; i < 3; ++i) engine.Frame(Engine::HeadlessFrame);
    // Comparing the whole list also rules out a second enter for the same body.
    EXPECT_EQ(names, (std::vector<std::string>{"now the character"}));
}

TEST(LayerMeetsTest, CollidersAddedBeforeTheFirstStepMeetByTheSettingsOfTheirTime) {
    Engine engine; // its world is made before the settings are read, as at a scene's load
    const MapMeetsOnlyTheCharacter layers;
    names.clear();
    Scene& scene = engine.scene();
    {
        Scene::BuildScope build(scene); // everything enters the world as built, as a scene's load does
        for (int layer : {2, 3}) {
            SceneObject& body = scene.CreateObject(layer == 2 ? "character" : "floating");
            body.SetLayer(layer);
            body.AddComponent<RigidBody>().SetUseGravity(false);
            body.AddComponent<SphereCollider>();
        }
        // The zone comes after the bodies, and its listener before its collider, so the result
        // must not hang on the order in which things are added.
        SceneObject& zone = scene.CreateObject("zone");
        zone.SetLayer(1);
        zone.AddComponent<NameLog>();
        zone.AddComponent<BoxCollider>().SetTrigger(true);
    }
    for (int i = 0; i < 3; ++i) engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(names, (std::vector<std::string>{"character"}));
}
