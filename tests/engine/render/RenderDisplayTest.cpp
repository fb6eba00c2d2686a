// Draws small scenes with the real renderer in a hidden window and checks the pixels.
// These need a display (ctest runs under xvfb-run) or an offscreen context; without
// either they skip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// A portrait view with an aspect of 0.6. The expected pixel positions below follow from this size.
constexpr int Width = 120, Height = 200;

struct Rgb {
    int r, g, b;
};

// Rounds to the nearest byte with halves going up, so 0.5 becomes 127.5 and then 128.
Rgb ToRgb(Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
    // Each channel must be within the tolerance by itself. The default of 3 leaves room for
    // rounding on the way through the graphics driver.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

// Opens one hidden window for the whole suite and gives each test its own renderer, engine and
// scene. A test builds its scene, draws it, reads the frame back and compares single pixels with
// colours worked out by hand. The window outlives the renderers, which need its context.
class RenderDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = std::make_unique<Window>();
        WindowSettings settings;
        settings.hidden = true;
        settings.width = Width;
        settings.height = Height;
        // Without a display SDL can still give an offscreen context, which is all these need.
        if (!window->Open(settings, openError, true)) window.reset();
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        // A skip in SetUp keeps the test body from running. TearDown still runs and copes with the
        // renderer that was never made.
        if (!window) GTEST_SKIP() << "no display: " << openError;
        Input::SetScreenSize(Width, Height);
        std::string error;
        renderer = GLRenderer::Create(&Window::GetProcAddress, error);
        ASSERT_TRUE(renderer) << error;
        renderer->SetPresent(false);
    }
    void TearDown() override {
        // The renderer goes while the window's context still exists; the window is closed only
        // after the last test.
        renderer.reset();
        // The screen size is static state, so it is set back for whatever runs next in the same
        // process.
        Input::SetScreenSize(540, 960);
    }

    // A perspective camera at (0, 0, -5) looking along +z, 60 degrees high.
    Camera& AddCamera(Color background = {0.2f, 0.4f, 0.8f, 1.0f}, Vec3 position = {0.0f, 0.0f, -5.0f}) {
        SceneObject& o = scene.CreateObject("Camera");
        o.transform().SetPosition(position);
        Camera& camera = o.AddComponent<Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    MeshRenderer& AddMesh(const std::string& name, MeshShape::Kind kind, Vec3 position, Material material,
                          Vec3 size = {1.0f, 1.0f, 1.0f}) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh.kind = kind;
        r.mesh.size = size;
        // The list is replaced, so the mesh has exactly this one material whatever a new renderer
        // starts with.
        r.materials = {std::move(material)};
        return r;
    }

    // Without lighting the drawn pixel is the material's own colour, which lets tests compare it
    // directly.
    static Material Unlit(Color color) {
        Material m;
        m.color = color;
        m.lit = false;
        return m;
    }

    // The pixel where a world point shows for the camera of AddCamera (worked out by hand,
    // not through the camera's own conversions).
    static Vec2 PixelOf(Vec3 world, Vec3 eye = {0.0f, 0.0f, -5.0f}) {
        // Half of the 60 degree view gives f = 1.732. For the point (0.8, 0, -0.5), v is (0.8, 0,
        // 4.5), so x is (0.8 / 4.5 * 1.732 / 0.6 + 1) * 60, about 90.8, and y is 100. This holds
        // only for an unturned camera and points in front of it.
        const float f = 1.0f / std::tan(30.0f * Maths::Deg2Rad), aspect = static_cast<float>(Width) / Height;
        const Vec3 v = world - eye;
        return {(v.x / v.z * f / aspect + 1.0f) * 0.5f * Width, (v.y / v.z * f + 1.0f) * 0.5f * Height};
    }

    Screenshot Draw() {
        renderer->Draw(scene);
        Screenshot shot;
        // A failed read is recorded without leaving the function, because the fatal ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer->ReadPixels(shot));
        return shot;
    }

    // A pixel from the bottom-left, as the screen counts them.
    static Rgb At(const Screenshot& shot, Vec2 p) {
        // Positions outside the image are clamped to its edge, so a wrong point reads a border
        // pixel instead of memory past the buffer.
        const int x = std::clamp(static_cast<int>(p.x), 0, shot.width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, shot.height - 1);
        // Rows are stored from the top and positions count from the bottom, so y = 0 reads row 199
        // of 200. Each pixel takes 4 bytes, and the alpha is dropped.
        const uint8_t* px = &shot.rgba[(static_cast<size_t>(shot.height - 1 - y) * shot.width + x) * 4];
        return {px[0], px[1], px[2]};
    }

    static inline std::unique_ptr<Window> window;
    static inline std::string openError;
    std::unique_ptr<GLRenderer> renderer;
    Engine engine;
    Scene& scene = engine.scene();
};

// The frame goes through the engine, into a PNG file, and back through an image reader.
TEST_F(RenderDisplayTest, ScreenshotShowsClearColourAndMeshWhereItShouldBe) {
    const Color sky{0.2f, 0.4f, 0.8f, 1.0f}, red{0.9f, 0.1f, 0.1f, 1.0f};
    AddCamera(sky);
    AddMesh("Box", MeshShape::Kind::Box, {0.8f, 0.0f, 0.0f}, Unlit(red));
    // The next line moves ownership into the engine, so this plain pointer is kept for reading
    // pixels. It holds until the engine is given a null renderer at the end.
    GLRenderer* drawer = renderer.get();
    engine.SetRenderer(std::move(renderer));
    engine.Frame(Engine::HeadlessFrame);
    Screenshot shot;
    ASSERT_TRUE(drawer->ReadPixels(shot));
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("driftaway-shot-" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(shot.SavePng(path, error)) << error;

    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    // The bytes are in memory by now, so the file goes before the checks that could end the test
    // early.
    std::filesystem::remove(path);
    auto png = Resources::DecodePng(bytes, error);
    ASSERT_TRUE(png) << "the file is not a PNG: " << error;
    ASSERT_EQ(png->width, Width);
    ASSERT_EQ(png->height, Height);
    // Wrapping the decoded image as a screenshot lets the same pixel lookup work on it. This also
    // checks that the row order survived the trip through the file.
    const Screenshot read{png->width, png->height, png->rgba};

    // The box's front face is at z = -0.5 and spans x from 0.3 to 1.3: right of centre.
    EXPECT_TRUE(Near(At(read, PixelOf({0.8f, 0.0f, -0.5f})), ToRgb(red)));
    // Close to the upper left corner of the face, which starts at x = 0.3 and ends at y = 0.5.
    EXPECT_TRUE(Near(At(read, PixelOf({0.4f, 0.4f, -0.5f})), ToRgb(red)));
    EXPECT_TRUE(Near(At(read, PixelOf({1.5f, 0.0f, -0.5f})), ToRgb(sky))) << "right of the box";
    EXPECT_TRUE(Near(At(read, PixelOf({-0.8f, 0.0f, -0.5f})), ToRgb(sky))) << "where a mirrored x would put it";
    EXPECT_TRUE(Near(At(read, PixelOf({0.8f, 0.8f, -0.5f})), ToRgb(sky))) << "above the box";
    EXPECT_TRUE(Near(At(read, {2.0f, 2.0f}), ToRgb(sky)));
    // Takes the renderer away from the engine while the window is still open. The fixture's own
    // pointer has been empty since the move.
    engine.SetRenderer(nullptr);
}

// Faces are culled from behind: from inside a box only the clear colour shows, and an
// object inside a box is hidden by the face in front of it.
TEST_F(RenderDisplayTest, OnlyTheOutsideOfAMeshIsDrawn) {
    const Color sky{0.2f, 0.4f, 0.8f, 1.0f};
    AddCamera(sky);
    // The box is centred on the camera, so its walls are 10 units away on every side and any red
    // pixel would be a face seen from behind.
    AddMesh("Room", MeshShape::Kind::Box, {0.0f, 0.0f, -5.0f}, Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {20.0f, 20.0f, 20.0f});
    Screenshot inside = Draw();
    EXPECT_TRUE(Near(At(inside, {Width * 0.5f, Height * 0.5f}), ToRgb(sky)));
    EXPECT_TRUE(Near(At(inside, {5.0f, 5.0f}), ToRgb(sky)));
}

TEST_F(RenderDisplayTest, MirroredMeshesStillShowTheirOutside) {
    AddCamera();
    const Color red{1.0f, 0.0f, 0.0f, 1.0f}, green{0.0f, 1.0f, 0.0f, 1.0f};
    MeshRenderer& outer = AddMesh("Outer", MeshShape::Kind::Box, Vec3::Zero(), Unlit(red));
    AddMesh("Inner", MeshShape::Kind::Box, Vec3::Zero(), Unlit(green));
    // A negative scale on one axis reverses the winding of the triangles, so the side to cull must
    // be swapped. The unmirrored pass shows that the ordinary case still holds.
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        outer.transform().SetLocalScale({2.0f * mirror, 2.0f, 2.0f});
        // Culling the wrong side would show the far inside of the outer box, and the inner box in front of
        // it.
        EXPECT_TRUE(Near(At(Draw(), {Width * 0.5f, Height * 0.5f}), ToRgb(red)));
    }
}

TEST_F(RenderDisplayTest, LitMeshIsBrightOnTheSideTheLightFalls) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    RenderSettings& settings = scene.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
    Material white;
    // With a radius of 1 the two points probed below, (±0.7, 0, -0.714), lie on the surface, since
    // 0.49 + 0.51 = 1.
    AddMesh("Ball", MeshShape::Kind::Sphere, Vec3::Zero(), white).mesh.radius = 1.0f;
    // Without a light only the ambient light shows, on both sides alike.
    const Vec2 right = PixelOf({0.7f, 0.0f, -0.714f}), left = PixelOf({-0.7f, 0.0f, -0.714f});
    Screenshot dark = Draw();
    // Ambient light of 0.2 on a white surface gives 0.2 * 255 = 51.
    EXPECT_TRUE(Near(At(dark, right), {51, 51, 51}, 4));
    EXPECT_TRUE(Near(At(dark, left), {51, 51, 51}, 4));

    // Light travelling along -x falls on the right-hand side.
    SceneObject& sun = scene.CreateObject("Sun");
    // Turning the forward axis, +z, by -90 degrees about y makes it point along -x.
    sun.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.color = {1.0f, 1.0f, 1.0f, 1.0f};
    light.intensity = 1.0f;
    // On the right (0.2 + 0.7) * 255 is about 230. The wide tolerance there allows for a ball made
    // of flat triangles.
    Screenshot lit = Draw();
    // Lambert: ambient 0.2 plus the cosine of 0.7 on the right, nothing on the left.
    EXPECT_TRUE(Near(At(lit, right), {230, 230, 230}, 12));
    // Here the surface faces away from the light. The negative cosine must count as zero, or this
    // side would fall below the ambient 51.
    EXPECT_TRUE(Near(At(lit, left), {51, 51, 51}, 4));
}

TEST_F(RenderDisplayTest, FogFadesMeshesByDistance) {
    const Color sky{0.0f, 0.0f, 1.0f, 1.0f}, red{1.0f, 0.0f, 0.0f, 1.0f};
    AddCamera(sky);
    RenderSettings& settings = scene.CreateObject("Settings").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.0f, 1.0f, 0.0f, 1.0f};
    // The fog grows linearly from 10 to 30 units: none at 4.5 for the near box, (20 - 10) / 20 =
    // 0.5 for the middle one, and full at 61 for the far one.
    settings.fogStart = 10.0f;
    settings.fogEnd = 30.0f;
    AddMesh("Near", MeshShape::Kind::Box, {-1.0f, 0.0f, 0.0f}, Unlit(red));
    // Its front face 20 units from the camera: halfway into the fog.
    AddMesh("Middle", MeshShape::Kind::Box, {0.0f, 3.0f, 16.0f}, Unlit(red), {2.0f, 2.0f, 2.0f});
    AddMesh("Far", MeshShape::Kind::Box, {10.0f, 0.0f, 60.0f}, Unlit(red), {8.0f, 8.0f, 8.0f});
    Screenshot shot = Draw();
    EXPECT_TRUE(Near(At(shot, PixelOf({-1.0f, 0.0f, -0.5f})), {255, 0, 0}));
    EXPECT_TRUE(Near(At(shot, PixelOf({0.0f, 3.0f, 15.0f})), {128, 127, 0}, 8));
    EXPECT_TRUE(Near(At(shot, PixelOf({10.0f, 0.0f, 56.0f})), {0, 255, 0}));
    // This corner shows only the background, which keeps the clear colour.
    EXPECT_TRUE(Near(At(shot, {3.0f, Height - 3.0f}), ToRgb(sky))) << "the fog colours meshes, not the sky";
}

TEST_F(RenderDisplayTest, TransparentMeshBlendsOverWhatIsBehindIt) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // Made before the wall behind it, so only the drawing order puts it on top.
    Material glass = Unlit({1.0f, 0.0f, 0.0f, 0.5f});
    glass.transparent = true;
    AddMesh("Glass", MeshShape::Kind::Box, Vec3::Zero(), glass);
    AddMesh("Wall", MeshShape::Kind::Box, {0.0f, 0.0f, 3.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}), {6.0f, 6.0f, 1.0f});
    Screenshot shot = Draw();
    // Half red over full blue: 0.5 * 255 rounds to 128 in both channels. If the glass were drawn
    // first, the blue wall would be missing from the mix.
    EXPECT_TRUE(Near(At(shot, PixelOf({0.0f, 0.0f, -0.5f})), {128, 0, 128}, 4));
    // Beside the glass the wall shows unmixed.
    EXPECT_TRUE(Near(At(shot, PixelOf({1.5f, 1.5f, 2.5f})), {0, 0, 255}));
}

TEST_F(RenderDisplayTest, TextureShowsAndIsUploadedAgainWhenItChanges) {
    AddCamera();
    auto texture = std::make_shared<Texture>();
    texture->width = 2;
    texture->height = 1;
    // Without linear filtering the two texels stay flat halves of the face, so the probed points
    // read pure colours.
    texture->filterLinear = false;
    texture->rgba = {0, 0, 0, 255, 255, 255, 255, 255}; // black, then white
    Material m = Unlit({1.0f, 1.0f, 1.0f, 1.0f});
    // The material shares the texture with this test, so the edits made below reach the mesh
    // without setting it again.
    m.pixels = texture;
    AddMesh("Box", MeshShape::Kind::Box, Vec3::Zero(), m, {2.0f, 2.0f, 2.0f});
    const Vec2 left = PixelOf({-0.5f, 0.0f, -1.0f}), right = PixelOf({0.5f, 0.0f, -1.0f});
    Screenshot first = Draw();
    EXPECT_TRUE(Near(At(first, left), {0, 0, 0}));
    EXPECT_TRUE(Near(At(first, right), {255, 255, 255}));

    texture->rgba = {255, 255, 0, 255, 0, 0, 0, 255};
    Screenshot stale = Draw();
    EXPECT_TRUE(Near(At(stale, left), {0, 0, 0})) << "pixels changed without a new version keep the upload";
    // The version is what tells the renderer that its upload is out of date. Code that changes the
    // pixels must also raise it, or the old image stays on screen.
    ++texture->version;
    Screenshot again = Draw();
    EXPECT_TRUE(Near(At(again, left), {255, 255, 0}));
    EXPECT_TRUE(Near(At(again, right), {0, 0, 0}));
}

TEST_F(RenderDisplayTest, CamerasDrawByDepthIntoTheirViewports) {
    Camera& right = AddCamera({0.0f, 1.0f, 0.0f, 1.0f});
    // This camera is created first but has the higher depth. If creation order decided, the
    // full-screen camera would clear over its half.
    right.depth = 1;
    right.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    Camera& full = AddCamera({1.0f, 0.0f, 0.0f, 1.0f});
    full.depth = 0;
    // Draws over both without clearing, and sees only layer 5.
    Camera& overlay = AddCamera({1.0f, 1.0f, 1.0f, 1.0f});
    overlay.depth = 2;
    overlay.clearColor = false;
    // The mask has one bit per layer, so this camera sees layer 5 alone, and the other two get the
    // inverse.
    overlay.cullingMask = 1u << 5;
    right.cullingMask = full.cullingMask = ~(1u << 5);
    MeshRenderer& marker = AddMesh("Marker", MeshShape::Kind::Box, {0.0f, 2.0f, 0.0f}, Unlit({0.0f, 0.0f, 1.0f, 1.0f}));
    marker.sceneObject().SetLayer(5);
    Screenshot shot = Draw();
    EXPECT_TRUE(Near(At(shot, {10.0f, 10.0f}), {255, 0, 0}));
    EXPECT_TRUE(Near(At(shot, {Width - 10.0f, 10.0f}), {0, 255, 0}));
    EXPECT_TRUE(Near(At(shot, PixelOf({0.0f, 2.0f, -0.5f})), {0, 0, 255}));

    // With the overlay off nothing draws the marker, which proves that the blue pixel above came
    // from that camera.
    overlay.SetEnabled(false);
    Screenshot without = Draw();
    EXPECT_FALSE(Near(At(without, PixelOf({0.0f, 2.0f, -0.5f})), {0, 0, 255}))
        << "cameras whose mask leaves out layer 5 do not draw it";
}

TEST_F(RenderDisplayTest, WaterMovesWithTime) {
    SceneObject& eye = scene.CreateObject("Camera");
    eye.transform().SetPosition({0.0f, 6.0f, -10.0f});
    eye.transform().LookAt(Vec3::Zero());
    eye.AddComponent<Camera>();
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    Material sea;
    sea.color = {0.1f, 0.35f, 0.6f, 1.0f};
    sea.water = true;
    sea.waveHeight = 0.4f;
    sea.waveLength = 5.0f;
    MeshRenderer& tile = AddMesh("Sea", MeshShape::Kind::Plane, Vec3::Zero(), sea, {30.0f, 0.0f, 30.0f});
    // 48 segments over 30 units are 0.625 units each, which gives 8 segments to a wave of 5 units.
    tile.mesh.segments = 48;

    // Counts the pixels whose red, green and blue differences add up to more than 6, so tiny
    // rounding differences do not count as movement.
    auto changed = [](const Screenshot& a, const Screenshot& b) {
        int count = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                    std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
                6)
                ++count;
        return count;
    };
    // The clock is set by hand and no engine frame runs, so the time is the only thing that
    // differs between the two pictures.
    Time::time = 0.0f;
    Screenshot before = Draw();
    Time::time = 1.3f;
    Screenshot after = Draw();
    // At least a tenth of the picture, more than 2400 of 24000 pixels, has to change.
    EXPECT_GT(changed(before, after), Width * Height / 10) << "the sea looks the same a second later";

    // The same two moments without the water flag: had something else in the picture depended on
    // time, it would show up here.
    tile.materials[0].water = false;
    Time::time = 0.0f;
    Screenshot flatBefore = Draw();
    Time::time = 1.3f;
    Screenshot flatAfter = Draw();
    EXPECT_EQ(changed(flatBefore, flatAfter), 0) << "only the water material moves";
}

TEST_F(RenderDisplayTest, ParticlesAreDiscsFacingTheCamera) {
    const Color sky{0.0f, 0.0f, 0.0f, 1.0f};
    AddCamera(sky);
    SceneObject& burst = scene.CreateObject("Burst");
    ParticleSystem& particles = burst.AddComponent<ParticleSystem>();
    particles.startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    // With equal start and end colours the result does not depend on the particle's age.
    particles.endColor = particles.startColor;
    // A size of 2 means a radius of 1. The point (0.5, 0.5) is 0.71 from the centre and inside,
    // while (0.9, 0.9) is 1.27 away, outside the disc but still within the square.
    particles.startSize = 2.0f;
    particles.startSpeed = 0.0f;
    particles.startLifetime = 10.0f;
    particles.shape = ParticleSystem::Shape::Point;
    // Emitting directly needs neither a started system nor a frame, so the particle is drawn at
    // the origin where it appeared.
    particles.Emit(1);
    ASSERT_EQ(particles.Particles().size(), 1u);
    Screenshot shot = Draw();
    EXPECT_TRUE(Near(At(shot, PixelOf(Vec3::Zero())), {255, 255, 0}));
    EXPECT_TRUE(Near(At(shot, PixelOf({0.5f, 0.5f, 0.0f})), {255, 255, 0}));
    EXPECT_TRUE(Near(At(shot, PixelOf({0.9f, 0.9f, 0.0f})), ToRgb(sky))) << "the quad's corner is outside the disc";
    EXPECT_TRUE(Near(At(shot, PixelOf({1.3f, 0.0f, 0.0f})), ToRgb(sky)));
}

TEST_F(RenderDisplayTest, UIDrawsOverThe3DViewInScreenPixels) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // Seen from 4.5 units away, the box fills the whole width and the rows from about 23 to 177,
    // so red lies behind all the points probed below.
    AddMesh("Box", MeshShape::Kind::Box, Vec3::Zero(), Unlit({1.0f, 0.0f, 0.0f, 1.0f}), {4.0f, 4.0f, 1.0f});
    Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // At this scale one canvas unit is one screen pixel.
    canvas.scaleFactor = 1.0f;
    SceneObject& panel = scene.CreateObject("Panel", &canvas.transform());
    UIRect& rect = panel.AddComponent<UIRect>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    // With the anchors and the pivot at the bottom left, the panel covers x from 40 to 80 and y
    // from 80 to 120.
    rect.SetAnchoredPosition({40.0f, 80.0f});
    rect.SetSizeDelta({40.0f, 40.0f});
    panel.AddComponent<Image>().color = {0.0f, 1.0f, 0.0f, 0.5f};
    Screenshot shot = Draw();
    EXPECT_TRUE(Near(At(shot, {60.0f, 100.0f}), {128, 128, 0}, 4)) << "half-transparent green over the red box";
    EXPECT_TRUE(Near(At(shot, {60.0f, 125.0f}), {255, 0, 0})) << "above the panel";
    EXPECT_TRUE(Near(At(shot, {35.0f, 100.0f}), {255, 0, 0})) << "left of the panel";
}

TEST_F(RenderDisplayTest, EdgesAreSmoothedByMultisampling) {
    if (renderer->Samples() < 2) GTEST_SKIP() << "this context has no multisampling";
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    MeshRenderer& box =
        AddMesh("Box", MeshShape::Kind::Box, Vec3::Zero(), Unlit({1.0f, 1.0f, 1.0f, 1.0f}), {2.0f, 2.0f, 2.0f});
    // The tilt makes the edges cut across pixels. Upright edges could fall on pixel borders and
    // leave nothing partly covered.
    box.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    Screenshot shot = Draw();
    // The box is white on black, so the red channel alone shows the coverage. Without smoothing it
    // would be either 0 or 255, and the count would stay at zero.
    int between = 0;
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        if (shot.rgba[i] > 30 && shot.rgba[i] < 225) ++between;
    EXPECT_GT(between, 20) << "a slanted edge has pixels partly covered";
}

} // namespace
