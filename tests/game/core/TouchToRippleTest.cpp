#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/storage/AppEvents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/presentation/EffectManager.h"
#include "game/world/Ripple.h"

using namespace game;
using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {

// Touches on a sea seen straight down by an orthographic camera: on a 512 x 1024 screen
// with a half height of 4 units, 128 pixels are one unit, the screen's centre is the
// origin, screen right is +x and screen up is +z. A point moved along the screen's x
// keeps its z, so distances along x come out exact.
class TouchToRippleTest : public ::testing::Test {
protected:
    static constexpr float PixelsPerUnit = 128.0f;
    static constexpr float RippleDistance = 1.0f;

    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        std::string error;
        ASSERT_TRUE(engine::ProjectSettingsFile::Load(error)) << error;
        engine::AppEvents::Get().Reset();
        engine::AppEvents::Get().SetFile(::testing::TempDir() + "/driftaway-touch-events.jsonl");
        Input::Reset();
        Input::SetScreenSize(512, 1024);

        engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 10.0f, 0.0f});
        cameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
        camera.projection = engine::Camera::Projection::Orthographic;
        camera.orthographicSize = 4.0f;

        engine::LoadContext context;
        effects = &scene.CreateObject("EffectManager").AddComponent<EffectManager>();
        engine::TypeRegistry::Get().Find<EffectManager>()->FindField("effects")->read(
            *effects, nlohmann::json::array({"Effects/Ripple"}), context);
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        engine::TypeRegistry::Get()
            .Find<GameManager>()
            ->FindField("rippleDistance")
            ->read(*game, RippleDistance, context);
        Frames(2);
        ASSERT_TRUE(game->EnableRipple) << "the start-up barrier completed on the shipped day table";
    }
    void TearDown() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
        engine::AppEvents::Get().Reset();
    }

    static Vec2 ScreenOf(float x, float z) { return {256.0f + x * PixelsPerUnit, 512.0f + z * PixelsPerUnit}; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(engine::Engine::HeadlessFrame);
    }
    void Down(float x, float z) {
        Input::InjectMouseButton(true, ScreenOf(x, z));
        Frames(1);
    }
    void MoveTo(float x, float z) {
        Input::InjectMouseMove(ScreenOf(x, z));
        Frames(1);
    }
    void Up() {
        Input::InjectMouseButton(false, Input::MousePosition());
        Frames(2);
    }
    // The sea points of the ripples now playing under the effect pool, by x.
    std::vector<Vec3> Ripples() const {
        std::vector<Vec3> at;
        for (engine::Transform* child : effects->transform().Children())
            if (child->sceneObject().ActiveInHierarchy() && child->sceneObject().GetComponent<Ripple>())
                at.push_back(child->Position());
        std::sort(at.begin(), at.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
        return at;
    }
    static std::vector<float> Xs(const std::vector<Vec3>& points) {
        std::vector<float> xs;
        for (Vec3 p : points) xs.push_back(p.x);
        return xs;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    EffectManager* effects = nullptr;
    GameManager* game = nullptr;
};

} // namespace

TEST_F(TouchToRippleTest, ATouchRaisesOneRippleAtItsSeaPoint) {
    Down(1.5f, -2.0f);
    const std::vector<Vec3> raised = Ripples();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(Vec3::Approximately(raised[0], {1.5f, 0.0f, -2.0f}, 1e-4f))
        << raised[0].x << ", " << raised[0].y << ", " << raised[0].z;
    Frames(10); // held still: no more
    Up();
    EXPECT_EQ(Ripples().size(), 1u);
    Down(-1.0f, 1.0f);
    EXPECT_EQ(Ripples().size(), 2u) << "a new touch raises its own";
}

TEST_F(TouchToRippleTest, APressRaisesARippleOnlyBeyondTheDistanceFromTheLastRipple) {
    const float step = 1.0f / PixelsPerUnit; // one pixel
    Down(0.0f, 0.0f);
    MoveTo(RippleDistance, 0.0f);
    EXPECT_EQ(Xs(Ripples()), (std::vector<float>{0.0f})) << "exactly the distance is not beyond it";
    MoveTo(RippleDistance + step, 0.0f);
    EXPECT_EQ(Xs(Ripples()), (std::vector<float>{0.0f, RippleDistance + step}));
    // Measured from the new ripple now, not from where the touch came down.
    MoveTo(2.0f * RippleDistance + step, 0.0f);
    EXPECT_EQ(Ripples().size(), 2u);
    MoveTo(2.0f * RippleDistance + 2.0f * step, 0.0f);
    const std::vector<float> three{0.0f, RippleDistance + step, 2.0f * RippleDistance + 2.0f * step};
    EXPECT_EQ(Xs(Ripples()), three);
}

TEST_F(TouchToRippleTest, ADragLeavesRipplesALittleOverTheDistanceApart) {
    Down(-1.5f, 0.5f);
    for (int i = 1; i <= 24; ++i) MoveTo(-1.5f + 0.125f * static_cast<float>(i), 0.5f);
    // The first frame past 1.0 is 1.125 on from the last ripple.
    EXPECT_EQ(Xs(Ripples()), (std::vector<float>{-1.5f, -0.375f, 0.75f}));
    for (Vec3 p : Ripples()) EXPECT_NEAR(p.z, 0.5f, 1e-4f);
}

TEST_F(TouchToRippleTest, WithRipplesOffTouchesRaiseNoneAndLeaveTheLastRipplePoint) {
    Down(0.0f, 0.0f);
    Up();
    ASSERT_EQ(Ripples().size(), 1u);
    Frames(70); // that ripple has gone back to its pool
    ASSERT_TRUE(Ripples().empty());

    game->EnableRipple = false;
    Down(-2.0f, 0.0f);
    for (float x = -1.5f; x <= 3.0f; x += 0.5f) MoveTo(x, 0.0f);
    Up();
    Down(2.5f, 0.0f);
    MoveTo(2.75f, 0.0f);
    MoveTo(3.0f, 0.0f);
    EXPECT_TRUE(Ripples().empty());

    // Switched on while the finger is held at x = 3, half a unit from where it came
    // down: the next press compares with the last ripple of the earlier touch, at the
    // origin, and so raises one at once.
    game->EnableRipple = true;
    Frames(1);
    EXPECT_EQ(Xs(Ripples()), (std::vector<float>{3.0f}));
}
