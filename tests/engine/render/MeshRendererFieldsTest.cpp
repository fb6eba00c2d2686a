/*
 * Checks that JSON fields reach components through the type table, and that bad values are
 * reported with the place they came from. Each test makes a component by its type name, hands a
 * JSON object to the registered field readers key by key, and looks at the component that comes
 * back. The texture test also changes the asset root and resource cache, which outlive a single
 * fixture, and resets both before it checks its results. The tests for bad values run the same
 * path and search the text of the load error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;
using nlohmann::json;

namespace {

// Adds the named component type to a fresh object and sets its fields from JSON, as the
// scene loader does through the type table.
class FieldsTest : public ::testing::Test {
protected:
    // Load finds a type by name, so the engine's types have to be registered before a test body
    // runs.
    void SetUp() override { RegisterEngineComponents(); }

    // Fields are applied in the order the JSON object iterates, which for nlohmann's json is
    // sorted by key, not as written. A test cannot use this to check that one field is read before
    // another.
    Component& Load(const std::string& typeName, const json& fields) {
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // An unregistered name is a mistake in the test itself. Failure catches only LoadError, so
        // this exception passes through it and fails the test.
        if (!type) throw std::runtime_error("no type " + typeName);
        SceneObject& object = engine.scene().CreateObject("Thing");
        Component& component = type->add(object);
        LoadContext context;
        // The last part is the key, filled in for each field below, so an error raised by a reader
        // names the field being read at that moment.
        context.where = {"Test.scene.json", object.Path(), typeName, ""};
        for (const auto& [key, value] : fields.items()) {
            context.where.key = key;
            const FieldInfo* field = type->FindField(key);
            // The next line dereferences field, so this call has to leave the function by
            // throwing.
            if (!field) context.Fail("unknown field");
            field->read(component, value, context);
        }
        // Work that the readers put off runs after the last field, when the component has all its
        // values.
        context.RunDeferred();
        return component;
    }

    // The message of the load error that the fields raise.
    std::string Failure(const std::string& typeName, const json& fields) {
        // A load that throws leaves its object behind in the scene, with the fields read so far.
        // The cases of one test therefore share a scene with earlier, half-filled objects of the
        // same name.
        try {
            Load(typeName, fields);
        } catch (const LoadError& e) {
            return e.what();
        }
        // Reached only when the load went through, which for the caller means that a bad value was
        // accepted.
        return "";
    }

    // GoogleTest builds a new fixture for each test, so objects made by one test are not seen by
    // the next.
    Engine engine;
};

TEST_F(FieldsTest, MeshRendererReadsItsShapePartsAndMaterials) {
    // The static_cast is unchecked: the type name given to Load has to match the class named here.
    auto& r = static_cast<MeshRenderer&>(Load("MeshRenderer", json::parse(R"({
        "mesh": {"shape": "Capsule", "radius": 0.3, "height": 1.4, "segments": 12},
        "parts": [{"shape": "Sphere", "radius": 0.25, "position": [0, 0.9, 0], "rotation": [0, 90, 0],
                   "scale": [1, 2, 1], "material": 3}],
        "materials": [
            {"color": "#ff8000"},
            {"color": [0, 0, 1, 0.5], "lit": false, "transparent": true},
            {"water": true, "waveHeight": 0.3, "waveLength": 4, "waveSpeed": 2, "waveColor": "#ffffff80"},
            {"texture": "Sprites/Face01"}
        ]})")));

    EXPECT_EQ(r.mesh.kind, MeshShape::Kind::Capsule);
    EXPECT_FLOAT_EQ(r.mesh.radius, 0.3f);
    EXPECT_FLOAT_EQ(r.mesh.height, 1.4f);
    EXPECT_EQ(r.mesh.segments, 12);

    ASSERT_EQ(r.parts.size(), 1u);
    const MeshRenderer::Part& head = r.parts[0];
    EXPECT_EQ(head.shape.kind, MeshShape::Kind::Sphere);
    EXPECT_FLOAT_EQ(head.shape.radius, 0.25f);
    EXPECT_TRUE(Vec3::Approximately(head.position, {0.0f, 0.9f, 0.0f}));
    // The file gives three angles in degrees while the part holds a quaternion, so the expected
    // value is built from the same angles.
    EXPECT_TRUE(Quat::Approximately(head.rotation, Quat::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(Vec3::Approximately(head.scale, {1.0f, 2.0f, 1.0f}));
    // An index from 0 into the materials list: 3 is the fourth entry, the textured one.
    EXPECT_EQ(head.material, 3);

    ASSERT_EQ(r.Materials().size(), 4u);
    const Material& orange = r.MaterialAt(0);
    // The hex pair 80 is 128, so green is 128/255, about 0.50196. The tolerance is tight enough to
    // tell that from 0.5.
    EXPECT_NEAR(orange.color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(orange.lit);
    EXPECT_FALSE(orange.transparent);
    EXPECT_FALSE(orange.water);
    const Material& glass = r.MaterialAt(1);
    EXPECT_FALSE(glass.lit);
    EXPECT_TRUE(glass.transparent);
    // A fourth number in a colour list is its alpha.
    EXPECT_FLOAT_EQ(glass.color.a, 0.5f);
    const Material& sea = r.MaterialAt(2);
    EXPECT_TRUE(sea.water);
    EXPECT_FLOAT_EQ(sea.waveHeight, 0.3f);
    EXPECT_FLOAT_EQ(sea.waveLength, 4.0f);
    EXPECT_FLOAT_EQ(sea.waveSpeed, 2.0f);
    // With eight hex digits the last pair is the alpha, here 128/255.
    EXPECT_NEAR(sea.waveColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(r.MaterialAt(3).texture, "Sprites/Face01");
}

// A material's texture is a sprite path under the asset folder, read when the scene is.
TEST_F(FieldsTest, MaterialTextureLoadsFromTheAssetFolder) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("driftaway-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Sprites");
    // Two pixels in one row, four bytes each: opaque red, then opaque blue.
    const Screenshot dot{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    std::string error;
    ASSERT_TRUE(dot.SavePng((folder / "Sprites" / "Dot.png").string(), error)) << error;
    Assets::SetRoot(folder);
    // Cleared after the root changes, so that nothing remembered under another root can answer for
    // these paths.
    Resources::ClearCache();
    Log::Capture log;

    auto& r = static_cast<MeshRenderer&>(Load("MeshRenderer", json::parse(R"({
        "materials": [{"texture": "Sprites/Dot"}, {"texture": "Sprites/Missing", "color": "#00ff00"}]})")));
    // Copied before the clean-up, which comes ahead of the checks so that a failing ASSERT there
    // cannot leave the changed root to later tests. The material found must keep its picture
    // without help from the cache, which is cleared next.
    const Material found = r.MaterialAt(0), missing = r.MaterialAt(1);
    Assets::SetRoot({});
    Resources::ClearCache();
    std::filesystem::remove_all(folder);

    ASSERT_TRUE(found.pixels);
    EXPECT_EQ(found.pixels->width, 2);
    EXPECT_EQ(found.pixels->height, 1);
    // PNG is lossless, so the bytes must match exactly. With a single row, this says nothing about
    // row order.
    EXPECT_EQ(found.pixels->rgba, dot.rgba);
    // A missing picture leaves the plain colour, and says so.
    EXPECT_FALSE(missing.pixels);
    EXPECT_EQ(missing.texture, "Sprites/Missing");
    EXPECT_TRUE(log.Contains("Sprites/Missing"));
}

TEST_F(FieldsTest, PiecesPlaceThePartsAndSkipEmptyShapes) {
    auto& r = static_cast<MeshRenderer&>(Load("MeshRenderer", json::parse(R"({
        "mesh": {"shape": "None"},
        "parts": [{"shape": "Box", "position": [1, 2, 3], "material": 1},
                  {"shape": "None"},
                  {"shape": "Torus", "material": 2}]})")));
    const auto pieces = r.Pieces();
    // The mesh and three parts make four shapes, two of them None, which leaves two pieces in list
    // order. The second piece is thus the third part, and it has to bring its own material index
    // along.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].shape->kind, MeshShape::Kind::Box);
    // Putting the origin through the matrix leaves only its translation, which must be the part's
    // position.
    EXPECT_TRUE(Vec3::Approximately(pieces[0].local.MultiplyPoint(Vec3::Zero()), {1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(pieces[0].material, 1);
    EXPECT_EQ(pieces[1].shape->kind, MeshShape::Kind::Torus);
    EXPECT_EQ(pieces[1].material, 2);
}

TEST_F(FieldsTest, DefaultsDrawAWhiteBox) {
    // With no keys no reader runs, so these are the values the component is constructed with.
    auto& r = static_cast<MeshRenderer&>(Load("MeshRenderer", json::object()));
    const auto pieces = r.Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].shape->kind, MeshShape::Kind::Box);
    // A slot that the list lacks draws plain white, lit and opaque.
    EXPECT_EQ(r.MaterialAt(0), Material{});
    EXPECT_EQ(r.MaterialAt(7), Material{});
}

// Swapping one slot of a copy and assigning it back, as a face change does, leaves the
// other slots as they were.
TEST_F(FieldsTest, MaterialListIsAPerInstanceCopy) {
    auto& r = static_cast<MeshRenderer&>(
        Load("MeshRenderer", json::parse(R"({"materials": [{"color": "#ff0000"}, {"color": "#00ff00"}]})")));
    std::vector<Material> list = r.Materials();
    list[1].color = {0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_EQ(r.MaterialAt(1).color, (Color{0.0f, 1.0f, 0.0f, 1.0f})) << "the copy is not the renderer's list";
    r.SetMaterials(list);
    EXPECT_EQ(r.MaterialAt(1).color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(r.MaterialAt(0).color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(FieldsTest, LightAndRenderSettingsReadTheirFields) {
    auto& light = static_cast<DirectionalLight&>(
        Load("DirectionalLight", json::parse(R"({"color": "#ffffff", "intensity": 1.5})")));
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
    EXPECT_EQ(light.color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    light.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Vec3::Approximately(light.Direction(), {0.0f, -1.0f, 0.0f})) << "a light turned 90 about x shines down";

    auto& settings = static_cast<RenderSettings&>(Load("RenderSettings", json::parse(R"({
        "ambientColor": "#404040", "fog": true, "fogColor": "#8090a0", "fogStart": 5, "fogEnd": 50,
        "multisamples": 2, "renderScaleMin": 0.6, "renderScaleStep": 0.2, "slowFrame": 1.5, "fastFrame": 1.2,
        "renderScaleWindow": 20, "renderScaleUpWindows": 3, "renderScaleMaxUpWindows": 12})")));
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.multisamples, 2);
    // Gathers the flat scene fields under the chooser's own names, such as slowFrame into
    // slowFactor and renderScaleWindow into windowFrames. The seven values all differ, so two
    // fields swapped by mistake would show.
    const RenderScaleChooser::Settings scale = settings.RenderScale();
    EXPECT_FLOAT_EQ(scale.minScale, 0.6f);
    EXPECT_FLOAT_EQ(scale.step, 0.2f);
    EXPECT_FLOAT_EQ(scale.slowFactor, 1.5f);
    EXPECT_FLOAT_EQ(scale.fastFactor, 1.2f);
    EXPECT_EQ(scale.windowFrames, 20);
    EXPECT_EQ(scale.upWindows, 3);
    EXPECT_EQ(scale.maxUpWindows, 12);
    EXPECT_FLOAT_EQ(settings.fogStart, 5.0f);
    EXPECT_FLOAT_EQ(settings.fogEnd, 50.0f);
    EXPECT_NEAR(settings.ambientColor.r, 64.0f / 255.0f, 1e-6f);
    // Compares addresses: For must hand out the component in the scene, not a copy of it.
    EXPECT_EQ(&RenderSettings::For(engine.scene()), &settings);
    settings.SetEnabled(false);
    // The component's own fog is still true, so reading false proves that another object answered.
    EXPECT_FALSE(RenderSettings::For(engine.scene()).fog) << "a disabled one gives way to the defaults";
}

TEST_F(FieldsTest, BadValuesAreReportedWithTheirKey) {
    struct Case {
        const char* fields;
        const char* key;
        const char* says;
    };
    // Keys are reported as a path into the value, with list indexes from 0. In the case of
    // parts[1].material the first part is valid, so the error must name the second. The
    // component's key is spelled color, which makes colour an unknown one.
    const Case cases[] = {
        {R"({"mesh": {"shape": "Pyramid"}})", "key 'mesh.shape'", "Pyramid"},
        {R"({"mesh": {"shape": "Box", "colour": 1}})", "key 'mesh.colour'", "unknown key"},
        {R"({"mesh": {"radius": -1}})", "key 'mesh.radius'", "negative"},
        {R"({"mesh": {"segments": 0}})", "key 'mesh.segments'", "segments"},
        {R"({"mesh": "Box"})", "key 'mesh'", "a shape"},
        {R"({"parts": [{"shape": "Box"}, {"material": -2}]})", "key 'parts[1].material'", "negative"},
        {R"({"parts": [{"shape": "Box", "offset": [0, 0, 0]}]})", "key 'parts[0].offset'", "unknown key"},
        {R"({"materials": [{"colour": "#ffffff"}]})", "key 'materials[0].colour'", "unknown key"},
        {R"({"materials": [{"color": "red"}]})", "key 'materials[0].color'", "a colour"},
        {R"({"materials": [{"lit": "yes"}]})", "key 'materials[0].lit'", "true or false"},
        {R"({"materials": [{"water": true, "waveLength": 0}]})", "key 'materials[0].waveLength'", "above 0"},
        {R"({"materials": {"color": "#ffffff"}})", "key 'materials'", "a list"},
    };
    for (const Case& c : cases) {
        // Adds the JSON of the case to any failure below, as all cases share the same checks.
        SCOPED_TRACE(c.fields);
        const std::string message = Failure("MeshRenderer", json::parse(c.fields));
        EXPECT_NE(message.find("Test.scene.json"), std::string::npos) << message;
        EXPECT_NE(message.find("object 'Thing'"), std::string::npos) << message;
        EXPECT_NE(message.find("component 'MeshRenderer'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

} // namespace
