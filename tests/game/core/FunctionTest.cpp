/*
 * Checks the screen, plane and angle helpers against a camera 10 units above the origin that looks
 * straight down. With this camera the expected points are simple: the middle of the screen is the
 * origin, and opposite corners mirror each other.
 */
#include <gtest/gtest.h>

#include "support/ExpectNear.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/core/Function.h"

using namespace game;

namespace {

class FunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize(540, 960);
        engine::SceneObject& o = scene.CreateObject("Main Camera");
        // The helpers are given no camera, so they have to find this one in the scene.
        o.SetTag("MainCamera");
        o.transform().SetPosition({0, 10, 0});
        o.transform().SetEulerAngles({90, 0, 0}); // straight down
        camera = &o.AddComponent<engine::Camera>();
    }
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::Camera* camera = nullptr;
};

} // namespace

TEST_F(FunctionTest, TheCentreOfTheScreenLooksDownOntoTheOrigin) {
    ExpectNear(Function::GetWorldPositionOnPlaneZ(Vec3{270, 480, 0}, 0.0f), {0, 0, 0});
    // Up the screen is +z on the sea for a camera pitched straight down with no yaw.
    EXPECT_GT(Function::GetWorldPositionOnPlaneZ(Vec3{270, 900, 0}, 0.0f).z, 1.0f);
}

// As the results show, the PlaneZ helper meets the plane y = 0 here and the PlaneY helper the
// plane z = 0. For the ray pointing away from (0, 2, 0), going back 2.83 units along (0, 0.71,
// 0.71) gives (0, 0, -2).
TEST_F(FunctionTest, PlaneProjectionOfRays) {
    // Parallel to the sea: the origin itself.
    ExpectNear(Function::GetWorldPositionOnPlaneZ(engine::Ray{{1, 2, 3}, {1, 0, 0}}, 0.0f), {1, 2, 3});
    // Pointing away: the point behind the origin on the ray's line.
    ExpectNear(Function::GetWorldPositionOnPlaneZ(engine::Ray{{0, 2, 0}, Vec3{0, 1, 1}.Normalized()}, 0.0f),
               {0, 0, -2});
    ExpectNear(Function::GetWorldPositionOnPlaneY(engine::Ray{{1, 1, -4}, {0, 0, 1}}, 0.0f), {1, 1, 0});
}

// Angles run from 0 up to 360, so a point to the left gives 270 and not -90: (-1, 1) is -45 + 360
// = 315. The zero vector has no direction and gives 0.
TEST_F(FunctionTest, AnglesRunClockwiseFromUp) {
    struct Case {
        float x, y, degrees;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {0, 0, 0}, {1, 1, 45}, {-1, 1, 315}};
    for (const Case& c : cases) EXPECT_NEAR(Function::GetAngle(c.x, c.y), c.degrees, 1e-3f) << c.x << "," << c.y;
}

TEST_F(FunctionTest, CameraCornersLieOnTheSeaAroundTheView) {
    const Vec3 topLeft = Function::GetCameraEdgePosition(CameraEdge::TopLeft);
    const Vec3 botRight = Function::GetCameraEdgePosition(CameraEdge::BotRight);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f);
    EXPECT_LT(topLeft.x, 0.0f);
    EXPECT_GT(topLeft.z, 0.0f);
    ExpectNear(botRight, {-topLeft.x, 0, -topLeft.z});
    // A value that names no corner gives the origin.
    ExpectNear(Function::GetCameraEdgePosition(static_cast<CameraEdge>(7)), {0, 0, 0});
}

TEST_F(FunctionTest, VisibilityAgainstTheView) {
    EXPECT_TRUE(Function::IsVisible({{0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(Function::IsVisible({{500, 0, 0}, {1, 1, 1}}));
    // The camera sits at y = 10 and looks down, so a box at y = 20 is at its back although it is
    // centred in x and z.
    EXPECT_FALSE(Function::IsVisible({{0, 20, 0}, {1, 1, 1}})) << "behind the camera";
}
