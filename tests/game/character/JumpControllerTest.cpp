/*
 * Drives jumps one fixed step at a time and compares the model with a path worked out here: the
 * straight line from start to destination plus the parabolic rise of Lift. WalkFixture supplies
 * the model, the jumper and Steps, while the callback made by Count raises landed, which shows
 * when a landing is reported and how often. The jump times include one that ends between two steps
 * and one that ends exactly on a step.
 */
#include <gtest/gtest.h>

#include "support/ExpectNear.h"
#include "tests/game/character/WalkFixture.h"

using engine::Vec3;

namespace {

class JumpControllerTest : public WalkFixture {
protected:
    // The scene's height curve: a parabola through 1 at the middle of the jump.
    static float Lift(float t) { return 4.0f * t * (1.0f - t) * JumpHeight; }
    int landed = 0;
    game::Callback Count() {
        return [this] { ++landed; };
    }
};

} // namespace

TEST_F(JumpControllerTest, TheJumpFollowsItsCurveAndLandsOnTheStepItsTimeRunsOut) {
    const Vec3 start{0.0f, 1.0f, 0.0f}, dest{3.0f, 2.0f, 1.0f};
    model->SetPosition(start);
    jumper->SetJump(dest, Count());
    // 0.51 s of jump: 25 steps of 0.02 s fall short, the 26th reaches it.
    for (int step = 1; step <= 25; ++step) {
        Steps(1);
        const float t = step * 0.02f / JumpTime;
        ExpectNear(model->Position(), Vec3::Lerp(start, dest, t) + Vec3{0.0f, Lift(t), 0.0f});
        ASSERT_TRUE(jumper->Jumping()) << step;
    }
    EXPECT_EQ(landed, 0);
    Steps(1);
    EXPECT_FALSE(jumper->Jumping());
    EXPECT_EQ(landed, 1);
    // Landing puts the model on the destination itself. After 26 steps the elapsed 0.52 s would
    // give t = 1.02, a point past the end of the line.
    ExpectNear(model->Position(), dest);

    Steps(20);
    EXPECT_EQ(landed, 1);
    ExpectNear(model->Position(), dest);
}

// 0.32 s is 16 steps of 0.02 s to the last bit, so the 16th step ends the jump exactly:
// it lands then, not a step later.
TEST_F(JumpControllerTest, AJumpOfWholeStepsLandsOnItsLastStep) {
    const engine::SceneLoadResult loaded = engine::SceneLoader::LoadSceneText(scene, R"({"objects": [
      {"name": "Hopper", "components": [
        {"type": "JumpController", "target": "Hopper", "jumpTime": 0.32, "jumpHeight": 1,
         "highAnimationCurve": [[0, 0, 0, 4], [0.5, 1, 0, 0], [1, 0, -4, 0]]}]}]})",
                                                                              "hopper.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    engine::SceneObject& hopper = *scene.Find("Hopper");
    game::JumpController& hop = *hopper.GetComponent<game::JumpController>();
    Steps(1); // started
    const Vec3 dest{2.0f, 0.0f, 0.0f};
    hop.SetJump(dest, Count());
    Steps(15);
    EXPECT_TRUE(hop.Jumping());
    EXPECT_EQ(landed, 0);
    Steps(1);
    EXPECT_FALSE(hop.Jumping());
    EXPECT_EQ(landed, 1);
    ExpectNear(hopper.transform().Position(), dest);
}

TEST_F(JumpControllerTest, ANewJumpReplacesTheOneUnderWayAndDropsItsCallback) {
    int first = 0;
    model->SetPosition({0.0f, 1.0f, 0.0f});
    jumper->SetJump({3.0f, 1.0f, 0.0f}, [&first] { ++first; });
    Steps(10);
    const Vec3 midAir = model->Position();
    const Vec3 dest{-2.0f, 1.0f, 0.0f};
    jumper->SetJump(dest, Count());
    Steps(1);
    // The second jump runs on its own clock from the point reached in mid-air: one step gives t =
    // 0.02 / 0.51, about 0.04, and its rise is added to the height midAir already had.
    const float t = 0.02f / JumpTime;
    ExpectNear(model->Position(), Vec3::Lerp(midAir, dest, t) + Vec3{0.0f, Lift(t), 0.0f});
    Steps(40);
    // The 41 steps since the second SetJump make 0.82 s, ample for its landing, yet the replaced
    // callback stays uncalled.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(landed, 1);
    ExpectNear(model->Position(), dest);
}
