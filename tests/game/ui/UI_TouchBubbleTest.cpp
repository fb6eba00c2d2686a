/*
 * Drives a touch prompt with injected finger events over a small scene of box colliders, and
 * checks which callbacks run and how far the fill image gets. Each test aims the bubble at a scene
 * object with Prompt, turns a world position into a screen point with ScreenOf and presses there
 * for a number of frames. The callbacks count into fixture members, so the outcome is read from
 * those counters, the fill amount and whether the bubble is active. Increase has to be set after
 * SetTarget, which clears it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/InputManager.h"
#include "game/ui/UI_TouchBubble.h"
#include "tests/game/ui/UIFixture.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;
using uifixture::json;
using uifixture::Object;
using uifixture::Rect;

namespace {

json Box(const std::string& name, Vec3 position, json children = json::array()) {
    json o = {{"name", name},
              {"transform", {{"position", {position.x, position.y, position.z}}}},
              {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}};
    // With no children the key is left out altogether rather than written as an empty array.
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

class UI_TouchBubbleTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The camera looks down at the tree; a rock stands between them, and the tree
        // has a crown of its own to the side.
        Load(json::array({Object(
                 "TouchBubble",
                 {Rect(0, 0, 0, 0),
                  {{"type", "UI_Tracking"}, {"canvas", "Canvas"}},
                  {{"type", "UI_TouchBubble"}, {"progressImage", "Canvas/TouchBubble/Fill"}}},
                 json::array({Object("Fill", {Rect(0, 80), {{"type", "Image"}, {"raycastTarget", false}}})}), false)}),
             json::array({Box("Tree", {0, 0, 5}, json::array({Box("Crown", {3, 0, 0})})), Box("Rock", {0, 5, -2.5f}),
                          Box("Stone", {-3, 0, 5})}));
        // Brings the physics world up to date with the loaded positions before the first touch is
        // tested against the colliders.
        scene.Physics().SyncTransforms();
    }
    UI_TouchBubble& Bubble() { return Get<UI_TouchBubble>("Canvas/TouchBubble"); }
    float Fill() { return Get<engine::Image>("Canvas/TouchBubble/Fill").fillAmount; }
    Vec2 ScreenOf(const std::string& path) {
        const Vec3 s = engine::Camera::Main()->WorldToScreenPoint(scene.Find(path)->transform().Position());
        return {s.x, s.y};
    }
    void Prompt(const std::string& path, float seconds) {
        Bubble().SetTarget(
            &scene.Find(path)->transform(), seconds, [this] { ++downs; }, [this] { ++ups; }, [this] { ++completions; });
    }
    // Seconds become frames at 60 a second, and the added half rounds to the nearest: 0.1 gives
    // 6.5, cut to 6 frames, and 2.0 gives 120.
    void Hold(Vec2 at, float seconds) {
        engine::Input::InjectFingerDown(1, at);
        Frames(static_cast<int>(seconds * 60.0f + 0.5f));
        engine::Input::InjectFingerUp(1, at);
        Frames(2); // the finger is counted in the frame it lifts
    }
    int downs = 0, ups = 0, completions = 0;
};

} // namespace

TEST_F(UI_TouchBubbleTest, OnlyATouchThatMeetsTheTargetsOwnColliderStartsTheHold) {
    Prompt("Tree", 3.0f);
    EXPECT_TRUE(Active("Canvas/TouchBubble"));
    struct Case {
        const char* where;
        Vec2 at;
        int downs;
    };
    for (const Case& c :
         {Case{"the open water", {20, 20}, 0}, Case{"its crown, a child", ScreenOf("Tree/Crown"), 0},
          Case{"another object", ScreenOf("Stone"), 0}, Case{"the tree behind the rock", ScreenOf("Tree"), 1}}) {
        // One prompt serves all four cases, so the counts must start again for each.
        downs = ups = 0;
        Hold(c.at, 0.1f);
        EXPECT_EQ(downs, c.downs) << c.where;
        EXPECT_EQ(ups, c.downs) << c.where << ": a touch that began elsewhere ends silently";
    }
}

TEST_F(UI_TouchBubbleTest, UntilFillingIsAllowedHoldingRunsTheActionsButGathersNothing) {
    Prompt("Tree", 1.0f);
    // Twice the time the prompt asks for, so a fill that ran without permission would have
    // completed by now.
    Hold(ScreenOf("Tree"), 2.0f);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(UI_TouchBubbleTest, HoldsAddUpAndTheFullBubbleCompletesOnceAndCloses) {
    Prompt("Tree", 3.0f); // the tree of day 2
    Bubble().Increase = true;
    Hold(ScreenOf("Tree"), 2.0f);
    // 120 of the 180 frames needed give 0.667; the tolerance of 0.02 allows for about three frames
    // either way.
    EXPECT_NEAR(Fill(), 2.0f / 3.0f, 0.02f) << "letting go keeps the fill";
    EXPECT_TRUE(Active("Canvas/TouchBubble"));

    const Vec2 tree = ScreenOf("Tree");
    engine::Input::InjectFingerDown(1, tree);
    // One second, 60 frames, is still missing; two more absorb rounding. The finger stays down, so
    // completion happens in the middle of a hold.
    Frames(62);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(Active("Canvas/TouchBubble"));
    engine::Input::InjectFingerUp(1, tree);
    Frames(2);
    EXPECT_EQ(ups, 1) << "lifting the finger after completion runs no up action";
    EXPECT_EQ(completions, 1);
    Hold(tree, 0.1f);
    EXPECT_EQ(downs, 2) << "the closed bubble no longer listens";
}

TEST_F(UI_TouchBubbleTest, ANewTargetReplacesTheOldPromptAndEmptiesTheFill) {
    Prompt("Tree", 3.0f);
    Bubble().Increase = true;
    Hold(ScreenOf("Tree"), 1.0f);
    ASSERT_GT(Fill(), 0.0f);
    int stoneDowns = 0;
    // The up and completion actions are left empty, and the hold on the stone below must cope with
    // that when its finger lifts.
    Bubble().SetTarget(&scene.Find("Stone")->transform(), 0.5f, [&] { ++stoneDowns; }, {}, {});
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(Bubble().Increase);
    Hold(ScreenOf("Tree"), 0.1f);
    Bubble().Increase = true;
    Hold(ScreenOf("Stone"), 0.1f);
    EXPECT_EQ(downs, 1) << "the old target no longer answers";
    EXPECT_EQ(stoneDowns, 1);
    // Six frames of the 30 in half a second make 0.2. Had the third gathered on the tree been
    // kept, this would be about 0.53.
    EXPECT_NEAR(Fill(), 0.2f, 0.04f) << "the hold starts again from nothing";
}
