/*
 * Checks the timing, shrinking and path of GetEffect, which SetEffect starts and engine frames
 * then carry on. The first test runs without a UI, so time and scale can be checked alone. The
 * fixture below loads a panel and two cameras, and its test compares where the main camera shows
 * the object with where the UI camera shows the slot. The callbacks count arrivals and do not end
 * the flight, so the count grows with further frames.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/presentation/GetEffect.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"
#include "support/ExpectNear.h"
#include "tests/game/ui/UIFixture.h"

using namespace game;
using uifixture::json;

// Without a panel the flight stays where it began; what is left to see is its timing
// and its shrinking.
TEST(GetEffectTest, TheArrivalComesOnTheFirstFrameAtTheFlightTimeAtHalfScaleWhateverTheScaleBefore) {
    RegisterGameComponents();
    engine::Engine engine;
    engine::SceneObject& log = engine.scene().CreateObject("Log");
    log.transform().SetPosition({2, 0, 3});
    log.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    int arrivals = 0;
    log.AddComponent<GetEffect>().SetEffect(log.transform(), 1, [&] { ++arrivals; });

    const float dt = 1.0f / 16.0f; // 0.4 s falls between the sixth and the seventh frame
    for (int i = 0; i < 6; ++i) engine.Frame(dt);
    EXPECT_EQ(arrivals, 0);
    // Six frames make 0.375 s, 0.9375 of the flight, so the scale is 1 - 0.5 * 0.9375 = 0.53125; a
    // start from 0.8 would give about 0.519.
    EXPECT_NEAR(log.transform().LocalScale().x, 1.0f - 0.5f * (6 * dt / 0.4f), 1e-4f) << "from 1, not from 0.8";
    engine.Frame(dt);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(log.transform().LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(log.transform().Position(), {2, 0, 3});
    engine.Frame(dt);
    EXPECT_EQ(arrivals, 2) << "it calls on until the callback ends the flight";
}

namespace {

class GetEffectFlightTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Load(json::array({uifixture::Panel(3)}),
             json::array({{{"name", "UIManager"},
                           {"components",
                            {{{"type", "UIManager"}, {"uiCamera", "UI Camera"}, {"ui_DayProgress", "Canvas/Panel"}}}}},
                          {{"name", "Log"}, {"transform", {{"position", {2, 0, 3}}}}}}));
    }
    // Where the main camera shows p, and where the UI camera shows slot index.
    Vec3 Seen(Vec3 p) { return engine::Camera::Main()->WorldToScreenPoint(p); }
    // The slot stands before the UI camera, so its world position must go through that camera to
    // become a screen point.
    Vec3 SlotOnScreen(int index) {
        const Vec3 slot = UIManager::instance()->UI_DayProgress()->GetPosition(index);
        return scene.Find("UI Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(slot);
    }
};

} // namespace

TEST_F(GetEffectFlightTest, TheObjectFliesIntoItsSlotOnTheScreenEvenWhileTheCameraMoves) {
    engine::Transform& log = scene.Find("Log")->transform();
    const Vec3 start = log.Position();
    int arrivals = 0;
    log.sceneObject().AddComponent<GetEffect>().SetEffect(log, 2, [&] { ++arrivals; });
    // Taken before the camera moves: it is the end point for the half-way check and later the old
    // goal that the object must have left.
    const Vec3 goal = UIManager::instance()->GetWorldPosition(UIManager::instance()->UI_DayProgress()->GetPosition(2));

    Frames(4, 0.05f); // half-way
    ExpectNear(log.Position(), Vec3::Lerp(start, goal, 0.5f));
    scene.Find("Main Camera")->transform().SetPosition({1, 12, -9});
    // These frames complete the 0.4 s, so the callback has run just once; one more frame would
    // call it again.
    Frames(4, 0.05f);
    ASSERT_EQ(arrivals, 1);
    const Vec3 seen = Seen(log.Position()), slot = SlotOnScreen(2);
    EXPECT_NEAR(seen.x, slot.x, 0.05f) << "in the slot as the moved camera shows it";
    EXPECT_NEAR(seen.y, slot.y, 0.05f);
    EXPECT_GT(Vec3::Distance(log.Position(), goal), 0.1f) << "the goal followed the camera";
}
