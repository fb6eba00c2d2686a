/*
 * Loads a fixture scene and several templates from the test asset folder and checks the objects,
 * fields and references that result. The loader puts a whole file in place first, then resolves
 * references, and runs handlers last, so a component can rely on objects further down the file in
 * its OnCreate. Templates follow the same path, with overrides on top when a scene holds an
 * instance. A bad template instantiated at run time asks the engine to stop, and template files
 * are cached until the cache is cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Engine.h"
#include "engine/assets/AssetTestFolder.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneLoaderTestTypes.h"
#include "engine/storage/TempDirectory.h"

using namespace engine;
using namespace loader_test;

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // Several tests read fixed positions of the shared journal, so entries from an earlier
        // test would shift them.
        Journal().clear();
    }

    // The path is relative to the asset folder that the fixture's folder member selects.
    SceneLoadResult LoadFixture() { return SceneLoader::LoadScene(scene(), "Scenes/Fixture.scene.json"); }

    Scene& scene() { return engine.scene(); }
    SceneObject& Find(std::string_view path) {
        SceneObject* object = scene().Find(path);
        if (!object) ADD_FAILURE() << "no object " << path;
        return *object;
    }

    // Must come before engine, so that the engine is built while this folder is in force and is
    // destroyed before it goes.
    AssetTestFolder folder{AssetTestFolder::Data() / "scenes"};
    Engine engine;
};

TEST_F(SceneLoaderTest, EveryKindOfFieldIsReadFromTheFile) {
    const SceneLoadResult result = LoadFixture();
    ASSERT_TRUE(result) << result.error;
    Everything* e = Find("World/Boat").GetComponent<Everything>();
    ASSERT_NE(e, nullptr);

    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_EQ(e->count, -7);
    EXPECT_TRUE(e->loud);
    EXPECT_EQ(e->label, "\xEC\x95\x88\xEB\x85\x95 boat");
    EXPECT_TRUE(Vec2::Approximately(e->offset, {0.5f, -1.0f}));
    EXPECT_TRUE(Vec3::Approximately(e->direction, {0.0f, 0.0f, 1.0f}));
    // Checks the rotation by its effect: a quarter turn about y carries +z to +x. Angles read as
    // radians would send the vector elsewhere.
    EXPECT_TRUE(Vec3::Approximately(e->turn * Vec3{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f})) << "Euler degrees";
    EXPECT_FLOAT_EQ(e->tint.r, 1.0f);
    // Compared with the quotient, about 0.502, because 0.5 would not be equal within float
    // precision.
    EXPECT_FLOAT_EQ(e->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(e->tint.b, 0.0f);
    EXPECT_FLOAT_EQ(e->tint.a, 128.0f / 255.0f);
    EXPECT_EQ(e->mood, Mood::Stormy);
    EXPECT_FLOAT_EQ(e->curve.Evaluate(0.5f), 0.75f) << "the out tangent of the first key shapes the middle";
    EXPECT_EQ(e->spawn.path, "Parts/Buoy");
    EXPECT_EQ(e->weights, (std::vector<float>{1.0f, 2.5f, 4.0f}));
    EXPECT_EQ(e->pair, (std::array<int, 2>{3, 4}));
    // A mask holds one bit per layer index, so layers 1 and 2 give binary 110, which is 6. This
    // differs from an object's own layer, which is the plain index.
    EXPECT_EQ(e->mask, (1u << 1) | (1u << 2)) << "layer names from the folder's project settings";
    EXPECT_FLOAT_EQ(e->area.y, 1.0f);
    EXPECT_FLOAT_EQ(e->area.width, 10.0f);
    EXPECT_FLOAT_EQ(e->area.height, 5.0f);
}

TEST_F(SceneLoaderTest, ReferencesReachObjectsTransformsAndComponentsAnywhereInTheFile) {
    ASSERT_TRUE(LoadFixture());
    Everything* e = Find("World/Boat").GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    SceneObject& lamp = Find("World/Lighthouse/Lamp");
    // The target stands after the boat in the file, so references cannot be resolved while the
    // objects are still being read one by one.
    EXPECT_EQ(e->target.Get(), &Find("World/Lighthouse")) << "an object later in the file";
    EXPECT_EQ(e->anchor.Get(), &Find("World/Boat/Mast").transform());
    EXPECT_EQ(e->gauge.Get(), lamp.GetComponent<Gauge>());
    // Both fields lead to the same gauge, but this one picks it by the component's type name. The
    // two spellings must agree.
    EXPECT_EQ(e->byName.Get(), lamp.GetComponent<Gauge>()) << "a component named by its type";
    ASSERT_EQ(e->list.size(), 3u);
    EXPECT_EQ(e->list[0].Get(), &Find("World"));
    EXPECT_EQ(e->list[1].Get(), &Find("World/Boat/Mast"));
    EXPECT_EQ(e->list[2].Get(), &Find("Sky")) << "another root of the file";
}

TEST_F(SceneLoaderTest, ObjectsKeepTheirLayerTagActiveFlagAndPose) {
    const SceneLoadResult result = LoadFixture();
    ASSERT_TRUE(result) << result.error;
    // The index checks below need exactly two roots, which are expected in file order.
    ASSERT_EQ(result.roots.size(), 2u);
    EXPECT_EQ(result.roots[0].Get(), &Find("World"));
    EXPECT_EQ(result.roots[1].Get(), &Find("Sky"));

    SceneObject& boat = Find("World/Boat");
    EXPECT_EQ(boat.Layer(), 1);
    EXPECT_EQ(boat.Tag(), "Player");
    EXPECT_EQ(Find("World").Tag(), "Untagged");
    EXPECT_EQ(Find("World").Layer(), 0);
    // The scale also explains the mast's position below: its local height of 3 becomes 6, and the
    // result (1, 8, 3) then puts the boat itself at (1, 2, 3).
    EXPECT_TRUE(Vec3::Approximately(boat.transform().LocalScale(), {2.0f, 2.0f, 2.0f}));
    // (0, 3, 0) in the boat's frame: scaled by 2, and a turn about y leaves it upright.
    EXPECT_TRUE(Vec3::Approximately(Find("World/Boat/Mast").transform().Position(), {1.0f, 8.0f, 3.0f}));
    EXPECT_FALSE(Find("World/Sleeper").ActiveSelf());
}

TEST_F(SceneLoaderTest, ObjectsNestedAsDeepAsAFileMayHoldLoad) {
    // Each object takes two levels (itself and its children); the file and its list two more.
    const int deepest = (JsonFile::MaxDepth - 2) / 2;
    // With the limit of 128 levels, deepest is (128 - 2) / 2 = 63. The innermost object has no
    // child list, so 63 objects reach level 127, while one more would need 129.
    std::string objects, path = "O";
    // Opens 62 wrappers, one fewer than the number of objects, because the innermost is written
    // separately. The comma keeps both additions in the loop body, so the path grows by one step
    // per wrapper.
    for (int i = 1; i < deepest; ++i) objects += R"({"name": "O", "children": [)", path += "/O";
    objects += R"({"name": "O"})";
    for (int i = 1; i < deepest; ++i) objects += "]}";
    const SceneLoadResult result =
        SceneLoader::LoadSceneText(scene(), R"({"objects": [)" + objects + "]}", "Deep.scene.json");
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(scene().ObjectCount(), deepest);
    EXPECT_NE(scene().Find(path), nullptr);
}

TEST_F(SceneLoaderTest, NoHandlerRunsUntilTheWholeFileIsInPlace) {
    ASSERT_TRUE(LoadFixture());
    Everything* e = Find("World/Boat").GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    // The component notes what it could see during its own OnCreate. Looking at the fields now
    // would prove nothing, as by this time the file is complete in either case.
    EXPECT_TRUE(e->sawTarget) << "OnCreate ran before its references were resolved";
    EXPECT_FLOAT_EQ(e->sawGaugeLevel, 0.75f) << "OnCreate ran before a later object's fields were set";

    // Handlers in file order; the inactive object's component waits for its activation.
    const std::vector<std::string>& j = Journal();
    // Guards the fixed indices below. j refers to the live journal, not to a copy.
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "create Everything World/Boat");
    EXPECT_EQ(j[1], "create Gauge World/Lighthouse/Lamp");
    EXPECT_EQ(j[2], "enable Gauge World/Lighthouse/Lamp");
    // Looks at the whole journal, since a handler of the inactive object could have run at some
    // later point than the first three.
    for (const std::string& line : j) EXPECT_EQ(line.find("Sleeper"), std::string::npos) << line;
    Find("World/Sleeper").SetActive(true);
    // Activation supplies the delayed handlers, and enabling is the last of them.
    EXPECT_EQ(Journal().back(), "enable Gauge World/Sleeper");
}

TEST_F(SceneLoaderTest, TemplateInstancesInASceneTakeTheirOverridesAndPointAtTheirOwnParts) {
    const SceneLoadResult result = LoadFixture();
    ASSERT_TRUE(result) << result.error;
    // Two instances of one template: the left one shows what the template gives by itself, the
    // right one what overrides change.
    SceneObject& left = Find("World/Left Buoy");
    SceneObject& right = Find("World/Right Buoy");

    EXPECT_TRUE(Vec3::Approximately(left.transform().LocalPosition(), {-5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(left.Layer(), 1) << "kept from the template";
    EXPECT_EQ(left.Tag(), "Untagged");
    EXPECT_EQ(right.Tag(), "Player");
    ASSERT_NE(left.GetComponent<Gauge>(), nullptr);
    EXPECT_FLOAT_EQ(left.GetComponent<Gauge>()->level, 0.5f);

    // Run for both instances, because links that were resolved once and then shared would point
    // both buoys at the same light.
    for (SceneObject* buoy : {&left, &right}) {
        Linker* link = buoy->GetComponent<Linker>();
        ASSERT_NE(link, nullptr);
        SceneObject* light = scene().Find(buoy->Path() + "/Light");
        ASSERT_NE(light, nullptr);
        // Paths written in a template are relative to that instance's root, so the same text leads
        // to a different object in each buoy.
        EXPECT_EQ(link->self.Get(), buoy) << "'.' is the template's root";
        EXPECT_EQ(link->light.Get(), &light->transform());
        EXPECT_EQ(link->lightGauge.Get(), light->GetComponent<Gauge>());
        EXPECT_FLOAT_EQ(light->GetComponent<Gauge>()->level, 0.9f);
    }

    // The override sets the root's own Gauge instead of adding a second one.
    const std::vector<Gauge*> gauges = right.GetComponents<Gauge>();
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_FLOAT_EQ(gauges[0]->level, 0.2f);
    // An override can switch a component off as well as set its fields.
    EXPECT_FALSE(gauges[0]->Enabled());
    Everything* added = right.GetComponent<Everything>();
    ASSERT_NE(added, nullptr) << "a component the template lacks is added";
    // The path is written in the scene file, outside the template, and so it starts from the
    // scene's roots. Read from the buoy's root it would find no boat.
    EXPECT_EQ(added->target.Get(), &Find("World/Boat")) << "overrides refer by the scene's paths";
    // A child added by an override belongs to that one instance and must not leak into the shared
    // template, or the left buoy would carry a flag too.
    EXPECT_NE(scene().Find("World/Right Buoy/Flag"), nullptr);
    EXPECT_EQ(scene().Find("World/Left Buoy/Flag"), nullptr);
}

TEST_F(SceneLoaderTest, AnInstantiatedTemplateHangsUnderItsParentAndStartsAtOnce) {
    SceneObject& parent = scene().CreateObject("Harbour");
    // Moved away from the origin so that the light's world position shows whether the instance
    // really hangs under this parent: 10 along x comes from here, the 1 and 2 from the template.
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    std::string error;
    SceneObject* raft =
        SceneLoader::InstantiateTemplate(scene(), TemplateRef{"Parts/Raft"}, &parent.transform(), &error);
    ASSERT_NE(raft, nullptr) << error;
    EXPECT_EQ(raft->transform().Parent(), &parent.transform());

    // A template holding an instance of another: the outer one's paths reach into it.
    Transform* light = raft->transform().Find("Buoy/Light");
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(Vec3::Approximately(light->Position(), {10.0f, 1.0f, 2.0f}));
    Linker* link = raft->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->self.Get(), raft);
    EXPECT_EQ(link->light.Get(), light);
    EXPECT_EQ(link->lightGauge.Get(), light->sceneObject().GetComponent<Gauge>());
    // No build is open around the call, so the handlers run before InstantiateTemplate returns.
    // The entry's path begins with the parent, which shows that the instance was attached before
    // its handlers ran.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "create Gauge Harbour/Raft/Buoy/Light"), Journal().end())
        << "the instance's handlers ran before it was handed back";

    SceneObject* second = SceneLoader::InstantiateTemplate(scene(), "Parts/Raft", &parent.transform());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, raft);
    // Searched from the second raft's own transform, because both rafts have the same name under
    // the same parent and a path from the scene's root could not tell them apart.
    EXPECT_EQ(second->GetComponent<Linker>()->light.Get(), second->transform().Find("Buoy/Light"))
        << "each instance points at its own parts";
}

TEST_F(SceneLoaderTest, ATemplateThatSpawnsItselfLoads) {
    // Loading a field that names a template also checks that template. A template that names
    // itself must not send this check round in circles, nor create further instances.
    SceneObject* spawner = Templates::Instantiate(scene(), TemplateRef{"Parts/Spawner"});
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->GetComponent<Everything>()->spawn.path, "Parts/Spawner");
    EXPECT_FALSE(engine.StopRequested());
}

TEST_F(SceneLoaderTest, ABadTemplateAtRunTimeStopsTheProgramWithItsMessage) {
    Log::Capture log;
    EXPECT_EQ(Templates::Instantiate(scene(), TemplateRef{"Broken/BadField"}), nullptr);
    // Running on without the object would hide the fault, so the engine is asked to stop with
    // status 1 and keeps the message. The null result still lets the caller return in order.
    EXPECT_TRUE(engine.StopRequested());
    EXPECT_EQ(engine.ExitStatus(), 1);
    EXPECT_NE(engine.StopMessage().find("BadField.json: object 'Bad/Part', component 'Gauge', key 'level'"),
              std::string::npos)
        << engine.StopMessage();
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_EQ(scene().ObjectCount(), 0) << "nothing of the broken instance stays";
    EXPECT_TRUE(Journal().empty());
}

// A reference that was not set is milder than a broken file: it costs one logged error and a null
// result, and the program carries on.
TEST_F(SceneLoaderTest, AnEmptyTemplateReferenceGivesNothingWithoutStopping) {
    Log::Capture log;
    EXPECT_EQ(Templates::Instantiate(scene(), TemplateRef{}), nullptr);
    EXPECT_FALSE(engine.StopRequested());
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

// A plain test without the fixture, because the asset folder has to be a temporary directory whose
// file can be rewritten. It therefore registers the types itself.
TEST(SceneLoaderTemplateCache, ATemplateFileIsReadOnceUntilTheCacheIsCleared) {
    RegisterTypes();
    TempDirectory dir;
    std::filesystem::create_directories(dir.Path() / "Templates");
    // The stream is a temporary that closes at the end of the statement, so the new text is on
    // disk before the next load.
    const auto write = [&](float level) {
        std::ofstream(dir.Path() / "Templates" / "Mark.json")
            << R"({"name": "Mark", "components": [{"type": "Gauge", "level": )" << level << "}]}";
    };
    write(1.0f);
    AssetTestFolder folder(dir.Path());
    Engine engine;
    SceneObject* first = Templates::Instantiate(engine.scene(), TemplateRef{"Mark"});
    ASSERT_NE(first, nullptr);
    // From here the file says 2 while the cached template still says 1, so the level of the next
    // instance shows which of the two was used.
    write(2.0f);
    SceneObject* second = Templates::Instantiate(engine.scene(), TemplateRef{"Mark"});
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetComponent<Gauge>()->level, 1.0f) << "the file was read again";
    // Affects later instances only. The file is not written again, so the 2 found below comes from
    // the second write.
    Templates::ClearCache();
    SceneObject* third = Templates::Instantiate(engine.scene(), TemplateRef{"Mark"});
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->GetComponent<Gauge>()->level, 2.0f);
}

} // namespace
