/*
 * Checks the camera's conversions between world, viewport and screen, its projection and frustum
 * planes, the choice of the main camera and the reading of its fields from JSON. Most tests place
 * a camera with MakeCamera, then compare its results with geometry worked out by hand. The
 * conversions depend on the screen size held by Input, which is shared by the whole process, so
 * the fixture sets it to 540 by 960 before and after each test. Tests that need another shape
 * change it for themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ExpectNear.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/core/ProjectSettings.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Input::SetScreenSize(540, 960); }
    void TearDown() override { Input::SetScreenSize(540, 960); }

    // The default tag is the one Camera::Main looks for, so a camera made without a tag can become
    // the main one. The angles are in degrees, and a pitch of 90 looks straight down.
    Camera& MakeCamera(Vec3 position, Vec3 euler, std::string tag = "MainCamera") {
        SceneObject& o = scene.CreateObject("Camera");
        o.SetTag(std::move(tag));
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    Engine engine;
    // Must stay below the engine: members are initialised in the order they are declared, and this
    // reference is taken from the engine.
    Scene& scene = engine.scene();
};

// Where the line of a ray meets the sea plane y = 0.
Vec3 OnSea(const Ray& ray) { return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y); }

} // namespace

TEST_F(CameraTest, CentreOfScreenLookingStraightDownFromTenMeetsSeaAtOrigin) {
    MakeCamera({0, 10, 0}, {90, 0, 0});
    Camera* main = Camera::Main();
    ASSERT_NE(main, nullptr);
    // (270, 480) is the middle of a screen of 540 by 960.
    const Ray ray = main->ScreenPointToRay({270.0f, 480.0f, 0.0f});
    ExpectNear(ray.direction, {0, -1, 0});
    ExpectNear(OnSea(ray), {0, 0, 0});
    // The third coordinate is the distance from the camera along its view, so 10 from a height of
    // 10 lands on the sea.
    ExpectNear(main->ScreenToWorldPoint({270.0f, 480.0f, 10.0f}), {0, 0, 0});
}

TEST_F(CameraTest, ScreenEdgesLookingDownFollowFieldOfViewAndAspect) {
    // Looking down, the top of the screen is world +z and its right is world +x.
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    // The field of view is the full vertical angle, here 60 degrees, so half of it reaches from
    // the centre to the edge. At a distance of 10 that is about 5.77 up and, by the aspect of 540
    // to 960, about 3.25 sideways.
    const float halfHeight = 10.0f * std::tan(30.0f * Maths::Deg2Rad);
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    ExpectNear(OnSea(camera.ScreenPointToRay({540.0f, 480.0f, 0.0f})), {halfWidth, 0, 0});
    ExpectNear(OnSea(camera.ScreenPointToRay({270.0f, 960.0f, 0.0f})), {0, 0, halfHeight});
    // Screen coordinates start at the bottom left, so (0, 0) gives the negative corner on both
    // axes.
    ExpectNear(OnSea(camera.ScreenPointToRay({0.0f, 0.0f, 0.0f})), {-halfWidth, 0, -halfHeight});
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    Input::SetScreenSize(800, 600);
    for (Camera::Projection projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        Camera& camera = MakeCamera({3, 12, -8}, {50, 20, 0});
        camera.projection = projection;
        // On the screen of 800 by 600 this is a part of 400 by 480 pixels that starts at (200,
        // 60). Its offset and its own aspect would expose a conversion that used the whole screen.
        camera.viewport = {0.25f, 0.1f, 0.5f, 0.8f};
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{4, 1, 2}, Vec3{-3, 0, 6}, Vec3{10, -2, 15}}) {
            const Vec3 screen = camera.WorldToScreenPoint(world);
            // A positive depth means that the point lies in front of the camera. In a perspective
            // view a point behind it could not make this round trip sensibly.
            EXPECT_GT(screen.z, 0.0f);
            ExpectNear(camera.ScreenToWorldPoint(screen), world);
            const Vec3 viewport = camera.WorldToViewportPoint(world);
            ExpectNear(camera.ViewportToWorldPoint(viewport), world);
            // The two direct conversions must agree with the way through the world, depth
            // included.
            ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
            ExpectNear(camera.ScreenToViewportPoint(screen), viewport);
        }
        scene.DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraTest, ViewportCornersSpanTheView) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const float depth = 5.0f;
    // At a depth of 5 the view reaches about 2.89 up and 1.62 sideways from its centre.
    const float halfHeight = depth * std::tan(30.0f * Maths::Deg2Rad);
    const float halfWidth = halfHeight * 540.0f / 960.0f;
    struct Case {
        Vec3 viewport;
        Vec3 world;
        Vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, depth}, {-halfWidth, -halfHeight, depth}, {0, 0, depth}},
        {{1, 0, depth}, {halfWidth, -halfHeight, depth}, {540, 0, depth}},
        {{0, 1, depth}, {-halfWidth, halfHeight, depth}, {0, 960, depth}},
        {{1, 1, depth}, {halfWidth, halfHeight, depth}, {540, 960, depth}},
        {{0.5f, 0.5f, depth}, {0, 0, depth}, {270, 480, depth}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        // The tolerance here is in pixels, on values of up to 960, and so is wider than for the
        // world points.
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
        // The ray through the corner passes through the same world point.
        const Ray ray = camera.ViewportPointToRay(c.viewport);
        // The distance is measured from the ray's own origin, so the check holds whether the ray
        // starts at the camera or at the near plane.
        const Vec3 along = ray.GetPoint((c.world - ray.origin).Length());
        ExpectNear(along, c.world);
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpreadByTheSize) {
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    camera.projection = Camera::Projection::Orthographic;
    // The size is half the height of the view: 4 up from the centre and, by the aspect, 2.25
    // sideways.
    camera.orthographicSize = 4.0f;
    const float halfWidth = 4.0f * 540.0f / 960.0f;
    const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    const Ray corner = camera.ViewportPointToRay({1, 1, 0});
    const Ray other = camera.ViewportPointToRay({0.1f, 0.7f, 0});
    // With parallel rays only the origins differ, so every point of the view must give the same
    // direction.
    for (const Ray& ray : {centre, corner, other}) ExpectNear(ray.direction, {0, -1, 0});
    ExpectNear(OnSea(centre), {0, 0, 0});
    ExpectNear(OnSea(corner), {halfWidth, 0, 4.0f});
    // Depth moves a point along the view without spreading it.
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 2}), {halfWidth, 8, 4.0f});
    // From a height of 10 looking down, a depth of 9 ends at y = 1, while x and z stay as they
    // were at a depth of 2.
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 9}), {halfWidth, 1, 4.0f});
}

TEST_F(CameraTest, AspectFollowsTheScreenAndTheViewportRect) {
    Input::SetScreenSize(1000, 500);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera.PixelWidth(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.PixelHeight(), 500.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // A point at the view's right edge lands on the clip volume's right side.
    const float halfHeight = std::tan(30.0f * Maths::Deg2Rad);
    // With an aspect of 2 the half width is twice the half height, so at a depth of 10 the edge is
    // at about 11.55.
    const Vec3 rightEdge{2.0f * halfHeight * 10.0f, 0, 10.0f};
    EXPECT_NEAR(camera.ViewProjectionMatrix().MultiplyPoint(rightEdge).x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint(rightEdge).x, 1000.0f, 0.05f);

    // The right half of the screen is 500 by 500 pixels, so the aspect must drop from 2 to 1 with
    // the rect alone.
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_FLOAT_EQ(camera.PixelWidth(), 500.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    // The centre of the right half of the screen is the centre of this camera's view.
    ExpectNear(camera.ScreenPointToRay({750.0f, 250.0f, 0}).direction, {0, 0, 1});
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToOpenGlDepthRange) {
    for (Camera::Projection projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
        camera.projection = projection;
        // The planes are 0.5 and 50 in front of a camera at x = 1, so they cross its axis at x =
        // 1.5 and x = 51. Those points must map to the depths -1 and 1.
        camera.nearClipPlane = 0.5f;
        camera.farClipPlane = 50.0f;
        const Mat4 clip = camera.ViewProjectionMatrix();
        // The camera looks along world +x here.
        EXPECT_NEAR(clip.MultiplyPoint({1.5f, 2, 3}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(clip.MultiplyPoint({51, 2, 3}).z, 1.0f, 1e-4f);
        // A point straight ahead, 20 units away, has to fall in the middle of the view.
        EXPECT_NEAR(clip.MultiplyPoint({21, 2, 3}).x, 0.0f, 1e-4f);
        // Turned to face +x, the camera has world -z on its right.
        EXPECT_GT(clip.MultiplyPoint({21, 2, 2}).x, 0.0f);
        scene.DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraTest, FrustumPlanesPointInwardsAndPassThroughTheViewCorners) {
    Camera& camera = MakeCamera({2, 5, -4}, {30, -40, 0});
    const auto planes = camera.FrustumPlanes();
    // A point in the middle of the view, 20 units away, is inside all six planes. It must be on
    // the positive side of each, which fixes the direction of the normals.
    const Vec3 inside = camera.ViewportToWorldPoint({0.5f, 0.5f, 20.0f});
    for (const Plane& p : planes) {
        EXPECT_NEAR(p.normal.Length(), 1.0f, 1e-4f);
        EXPECT_GT(p.GetDistanceToPoint(inside), 0.0f);
    }
    // Left, right, bottom, top, near, far.
    const float d = 30.0f;
    // Each point lies on the border of one plane, while its other coordinate is an arbitrary one
    // within the view. Checking by index also fixes the order of the planes, on which users of the
    // array may rely.
    EXPECT_NEAR(planes[0].GetDistanceToPoint(camera.ViewportToWorldPoint({0, 0.3f, d})), 0.0f, 1e-2f);
    EXPECT_NEAR(planes[1].GetDistanceToPoint(camera.ViewportToWorldPoint({1, 0.6f, d})), 0.0f, 1e-2f);
    EXPECT_NEAR(planes[2].GetDistanceToPoint(camera.ViewportToWorldPoint({0.2f, 0, d})), 0.0f, 1e-2f);
    EXPECT_NEAR(planes[3].GetDistanceToPoint(camera.ViewportToWorldPoint({0.7f, 1, d})), 0.0f, 1e-2f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint(camera.ViewportToWorldPoint({0.4f, 0.4f, camera.nearClipPlane})), 0.0f,
                1e-2f);
    // Rounding errors grow with the distance, so the far plane is allowed a much wider tolerance.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(camera.ViewportToWorldPoint({0.4f, 0.4f, camera.farClipPlane})), 0.0f,
                0.5f);
}

TEST_F(CameraTest, BoxTestKeepsBoxesInsideOrCrossingAndDropsThoseOutside) {
    Input::SetScreenSize(500, 500);
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera.fieldOfView = 90.0f; // at depth z the view spans -z..z on both axes
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 100.0f;
    // Taken after the field of view and both clip distances are set, because the array holds the
    // planes of that moment.
    const auto planes = camera.FrustumPlanes();
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // At a depth of 10 the view reaches 10 to each side: a small box centred at 10 straddles the
    // border, while one at 14 is clear of it. The box around the whole view has no corner inside,
    // so a test of corners alone would wrongly drop it.
    const Case cases[] = {
        {"inside", {{0, 0, 10}, {1, 1, 1}}, true},
        {"around the whole view", {{0, 0, 50}, {200, 200, 200}}, true},
        {"crossing the left side", {{-10, 0, 10}, {1, 1, 1}}, true},
        {"crossing the far plane", {{0, 0, 100}, {1, 1, 1}}, true},
        {"left of the view", {{-14, 0, 10}, {1, 1, 1}}, false},
        {"right of the view", {{14, 0, 10}, {1, 1, 1}}, false},
        {"below the view", {{0, -14, 10}, {1, 1, 1}}, false},
        {"above the view", {{0, 14, 10}, {1, 1, 1}}, false},
        {"between the camera and the near plane", {{0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}}, false},
        {"beyond the far plane", {{0, 0, 105}, {1, 1, 1}}, false},
        {"behind the camera", {{0, 0, -10}, {1, 1, 1}}, false},
    };
    // The test is static and works from the planes alone, so they can be computed once and used
    // for many boxes.
    for (const Case& c : cases) EXPECT_EQ(Camera::TestPlanesAABB(planes, c.box), c.visible) << c.what;
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    // The order of creation matters here: three cameras that do not qualify come before the one
    // expected, and one that does comes after it.
    Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    Camera& disabled = MakeCamera({0, 0, 0}, {0, 0, 0});
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera({0, 0, 0}, {0, 0, 0});
    inactive.sceneObject().SetActive(false);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
    MakeCamera({0, 0, 0}, {0, 0, 0});
    (void)untagged;
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    disabled.SetEnabled(true);
    // The camera made last also qualifies and was enabled all along, but the one enabled just now
    // was created earlier and wins.
    EXPECT_EQ(Camera::Main(), &disabled);
}

TEST_F(CameraTest, SceneFieldsAreReadByName) {
    // Fills the type table, in which the camera's type is looked up by name below.
    RegisterEngineComponents();
    ProjectSettings& settings = ProjectSettings::Current();
    // The project settings are shared by the whole process, so a full copy is kept to be put back
    // at the end.
    const ProjectSettings saved = settings;
    // A layer's place in this list is its bit in a mask: 0 for Default, 1 for UI and 2 for Water.
    settings.layers = {"Default", "UI", "Water"};

    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    const TypeInfo* type = TypeRegistry::Get().Find("Camera");
    ASSERT_NE(type, nullptr);
    const nlohmann::json values = {{"projection", "Orthographic"},
                                   {"fieldOfView", 40.0},
                                   {"orthographicSize", 7.5},
                                   {"nearClipPlane", 0.1},
                                   {"farClipPlane", 250.0},
                                   {"backgroundColor", "#ff8000"},
                                   {"clearColor", false},
                                   {"depth", 2},
                                   {"cullingMask", {"UI", "Water"}},
                                   {"viewport", {0.0, 0.5, 1.0, 0.5}}};
    LoadContext context;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = type->FindField(it.key());
        ASSERT_NE(field, nullptr) << it.key();
        // The context tells a reader which field it is at, so that an error can name it.
        context.where.key = it.key();
        // Goes through the registered reader, so the name, the conversion and the member written
        // are checked together.
        field->read(camera, it.value(), context);
    }
    EXPECT_EQ(camera.projection, Camera::Projection::Orthographic);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.5f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 250.0f);
    // The middle pair of digits, 80, is 128 in decimal, and colours are stored as fractions of
    // 255.
    EXPECT_FLOAT_EQ(camera.backgroundColor.g, 128.0f / 255.0f);
    EXPECT_FALSE(camera.clearColor);
    EXPECT_EQ(camera.depth, 2);
    // UI is bit 1 and Water is bit 2, so the mask is 2 + 4 = 6.
    EXPECT_EQ(camera.cullingMask, 0b110u);
    EXPECT_FLOAT_EQ(camera.viewport.y, 0.5f);
    EXPECT_FLOAT_EQ(camera.viewport.height, 0.5f);

    // Fills in the whole location, so that the message checked below has a file and a field to
    // report.
    context.where = {"Scenes/Main.scene.json", "Main Camera", "Camera", "cullingMask"};
    try {
        type->FindField("cullingMask")->read(camera, nlohmann::json::array({"Nowhere"}), context);
        // Reached only if the read does not throw, since an unknown layer must be an error and not
        // be skipped.
        ADD_FAILURE() << "an unknown layer was accepted";
    } catch (const LoadError& e) {
        // The message must lead to the mistake by naming the scene file, the field and the layer
        // that does not exist.
        const std::string message = e.what();
        EXPECT_NE(message.find("Scenes/Main.scene.json"), std::string::npos) << message;
        EXPECT_NE(message.find("cullingMask"), std::string::npos) << message;
        EXPECT_NE(message.find("Nowhere"), std::string::npos) << message;
    }
    // Gives later tests in this process the layers they expect.
    settings = saved;
}
