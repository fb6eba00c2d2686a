/*
 * Runs position, scale and rotation tweens in a real scene, a fixed number of frames at a time,
 * and reads the target's transform in between. MakeTween gives a one-second move from x = 0 to x =
 * 10, so on the linear curve one frame is worth 1.25 and the expected values follow from counting
 * frames. Callbacks are set before Play and counted, since the moment a run reports its end is as
 * much under test as the place where it leaves the target.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "game/GameComponents.h"
#include "game/ui/Tween.h"

using namespace game;
using engine::AnimationCurve;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameComponents(); }

    // The fields are filled in while the BuildScope is open, and it closes on return, so the tween
    // is fully set up by then. The scene owns the component, which is why the reference outlives
    // this call.
    TweenPosition& MakeTween(TweenPlayType type, float startDelay = 0.0f, float playDelay = 0.0f,
                             AnimationCurve curve = AnimationCurve::Linear()) {
        engine::Scene::BuildScope build(scene);
        engine::SceneObject& o = scene.CreateObject("mover");
        TweenPosition& t = o.AddComponent<TweenPosition>();
        t.target = &o.transform();
        t.playTime = 1.0f;
        t.startDelay = startDelay;
        t.playDelay = playDelay;
        t.tweenPlayType = type;
        t.animationCurve = curve;
        t.startPosition = {0, 0, 0};
        t.endPosition = {10, 0, 0};
        return t;
    }
    // Frames of an eighth of a second: exact in floats, so run ends fall on known frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.125f);
    }
    float X(const Tween& t) const { return t.target->LocalPosition().x; }

    // Must stay above scene, which is bound to this engine's scene when the fixture is built.
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
};

} // namespace

TEST_F(TweenTest, OnceWaitsThenRunsAlongTheCurveAndFiresItsCallbackOnce) {
    TweenPosition& t = MakeTween(TweenPlayType::Once, 0.5f);
    EXPECT_FALSE(t.Enabled()) << "idle until played";
    t.target->SetLocalPosition({7, 0, 0});
    int fired = 0;
    t.Callback = [&] { ++fired; };
    t.Play();
    EXPECT_FLOAT_EQ(X(t), 0.0f) << "jumps to the start value at once";
    // Four frames use up the 0.5 s delay. The next four are half of the run, x = 5, and four more
    // end it.
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 0.0f) << "still waiting, also in the frame the wait runs out";
    Frames(4);
    EXPECT_NEAR(X(t), 5.0f, 1e-3f);
    EXPECT_EQ(fired, 0);
    Frames(4);
    EXPECT_NEAR(X(t), 10.0f, 1e-3f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(t.Enabled());
    Frames(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, ReversePlayRunsBackToTheStartAfterItsDelay) {
    TweenPosition& t = MakeTween(TweenPlayType::Once, 0.25f);
    t.target->SetLocalPosition({10, 0, 0});
    bool fired = false;
    t.Callback = [&] { fired = true; };
    t.ReversePlay();
    Frames(2);
    EXPECT_FLOAT_EQ(X(t), 10.0f) << "does not move during the wait";
    // Two frames were the delay, so seven more are 0.875 s of the run and the eighth completes it.
    Frames(7);
    EXPECT_FALSE(fired);
    Frames(1);
    EXPECT_NEAR(X(t), 0.0f, 1e-3f);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTest, PlayDuringARunRestartsAndKeepsThePendingCallback) {
    TweenPosition& t = MakeTween(TweenPlayType::Once);
    int fired = 0;
    t.Callback = [&] { ++fired; };
    t.Play();
    Frames(4);
    t.Play();
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    // Eight frames have passed since the first Play but four since the second; a restart that kept
    // the elapsed time would have fired by now.
    Frames(4);
    EXPECT_EQ(fired, 0);
    Frames(4);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, StopLeavesTheTargetAndFiresThePendingCallbackAtOnce) {
    TweenPosition& t = MakeTween(TweenPlayType::Once);
    int fired = 0;
    t.Callback = [&] { ++fired; };
    t.Play();
    Frames(3);
    // Three frames of eight, so the target stands between its two ends and a jump to either would
    // show.
    const float x = X(t);
    t.Stop();
    EXPECT_EQ(fired, 1);
    Frames(5);
    EXPECT_FLOAT_EQ(X(t), x);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, PingPongGoesBackAndForthWithPausesAndNeverFires) {
    TweenPosition& t = MakeTween(TweenPlayType::PingPong, 0.0f, 0.25f);
    int fired = 0;
    t.Callback = [&] { ++fired; };
    t.Play();
    Frames(8);
    EXPECT_NEAR(X(t), 10.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(X(t), 10.0f, 1e-3f) << "pauses at the end";
    // After eight frames out and two of pause, four frames lead half-way back and four more to the
    // start. Another pause of two and four frames out give 5 again.
    Frames(4);
    EXPECT_NEAR(X(t), 5.0f, 1e-3f);
    Frames(4);
    EXPECT_NEAR(X(t), 0.0f, 1e-3f);
    Frames(2 + 4);
    EXPECT_NEAR(X(t), 5.0f, 1e-3f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(t.Enabled());
}

TEST_F(TweenTest, LoopJumpsBackAfterEachRunAndAReversedLoopStaysAtTheStart) {
    TweenPosition& t = MakeTween(TweenPlayType::Loop);
    t.Play();
    Frames(8);
    EXPECT_NEAR(X(t), 10.0f, 1e-3f);
    // The new run starts without a pause: three frames are 0.375 of it, hence 3.75.
    Frames(3);
    EXPECT_NEAR(X(t), 3.75f, 1e-3f);

    // Begun in the middle of a run; the full eight frames are counted from here. The five that
    // follow would show a jump back to 10 if the reversed loop repeated.
    t.ReversePlay();
    Frames(8);
    EXPECT_NEAR(X(t), 0.0f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(X(t), 0.0f, 1e-3f);
    EXPECT_TRUE(t.Enabled());
}

TEST_F(TweenTest, AnOvershootingCurveCarriesPositionAndScaleButNeverRotation) {
    // The first two numbers of a key are time and value, so at half-time the curve stands at 1.5.
    // Position then gives 10 * 1.5 = 15 and scale 1 + 2 * 1.5 = 4, while rotation is held at 90
    // instead of reaching 135.
    const AnimationCurve overshoot({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    engine::SceneObject& o = scene.CreateObject("o");
    auto setUp = [&](Tween& t) {
        t.target = &o.transform();
        t.playTime = 1.0f;
        t.animationCurve = overshoot;
    };
    TweenPosition& move = o.AddComponent<TweenPosition>();
    setUp(move);
    // The start position keeps its default, which the expected 15 takes to be zero; the rotation
    // below does the same with its start angle.
    move.endPosition = {10, 0, 0};
    move.Play();
    Frames(4);
    EXPECT_NEAR(o.transform().LocalPosition().x, 15.0f, 1e-3f);
    move.Stop();

    TweenScale& grow = o.AddComponent<TweenScale>();
    setUp(grow);
    grow.startScale = {1, 1, 1};
    grow.endScale = {3, 3, 3};
    grow.Play();
    Frames(4);
    EXPECT_NEAR(o.transform().LocalScale().x, 4.0f, 1e-3f);
    grow.Stop();

    TweenRotation& turn = o.AddComponent<TweenRotation>();
    setUp(turn);
    turn.endEulerAngle = {0, 90, 0};
    turn.Play();
    Frames(4);
    EXPECT_NEAR(o.transform().LocalEulerAngles().y, 90.0f, 1e-2f);
}
