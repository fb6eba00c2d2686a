/*
 * Runs coroutines and delayed calls on a component and checks when they resume, which is measured
 * by the game time or frame count they note in resumedAt. StartRoutine hands a coroutine to the
 * scene, and engine.Frame resumes it once its wait is over. Invoke goes through the type registry
 * instead, finding a method by the name declared for it. Both belong to the component:
 * deactivating or destroying the owner discards its routines, and a delayed call is dropped with a
 * destroyed component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

class Waiter : public Component {
public:
    // Holds game times for some routines and frame differences for others. Doubles keep small time
    // steps exact enough even after hours of play.
    std::vector<double> resumedAt;
    Routine WaitTwice(float seconds) {
        co_await WaitSeconds{seconds};
        resumedAt.push_back(Time::time);
        co_await WaitSeconds{seconds};
        resumedAt.push_back(Time::time);
    }
    Routine WaitFrame() {
        // Read when the body first runs, so the stored value is the number of frames the wait
        // took, whatever the absolute count was.
        const int started = Time::frameCount;
        co_await WaitNextFrame{};
        resumedAt.push_back(Time::frameCount - started);
    }
    Routine DeactivateThenWait() {
        sceneObject().SetActive(false);
        co_await WaitNextFrame{};
        resumedAt.push_back(Time::time);
    }
    // The condition reads through the pointer at each check, so the test can flip the flag from
    // outside. The flag has to outlive the wait.
    Routine WaitFor(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        resumedAt.push_back(Time::time);
    }

    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
};

} // namespace

// The specialisation cannot live inside the unnamed namespace, which is closed above and reopened
// below for this reason. The strings given here are the names Invoke looks up.
template <> struct engine::Fields<Waiter> {
    static void Declare(TypeBuilder<Waiter>& t) { t.Method("Ping", &Waiter::Ping).Method("Say", &Waiter::Say); }
};

namespace {

class RoutineTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp, so the waiter already exists when its type is
    // registered. That is early enough, as names are looked up only by the Invoke calls in the
    // test bodies.
    void SetUp() override { TypeRegistry::Get().Register<Waiter>("Waiter"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Engine::HeadlessFrame);
    }
    Engine engine;
    Scene& scene = engine.scene();
    // Depends on scene, which depends on engine, so the three members must keep this order.
    Waiter& waiter = scene.CreateObject("w").AddComponent<Waiter>();
};

} // namespace

TEST_F(RoutineTest, WaitsInGameTimeAndResumesInTheFirstFrameAfter) {
    waiter.StartRoutine(waiter.WaitTwice(0.5f));
    // 29 frames of 1/60 s are about 0.483 s, just short of the wait. Frames 30 and 31 bring about
    // 0.5 and 0.517 s, so rounding may delay the resume by one frame without failing the test.
    Frames(29);
    EXPECT_TRUE(waiter.resumedAt.empty());
    Frames(2);
    ASSERT_EQ(waiter.resumedAt.size(), 1u);
    EXPECT_GE(waiter.resumedAt[0], 0.5f);
    EXPECT_LT(waiter.resumedAt[0], 0.5f + 2.0f / 60.0f);
    Frames(31);
    ASSERT_EQ(waiter.resumedAt.size(), 2u);
    EXPECT_GE(waiter.resumedAt[1] - waiter.resumedAt[0], 0.5f - 1e-4f);
    // A routine that has run to its end leaves the scene's list without being stopped.
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, GameTimeFollowsTheTimeScale) {
    Time::timeScale = 0.5f;
    waiter.StartRoutine(waiter.WaitTwice(0.5f));
    // At half speed 40 frames are about 0.33 s of game time, though 0.67 s at normal speed would
    // already have ended the wait. After 65 frames it is about 0.54 s: past the first wait, not
    // the second.
    Frames(40);
    EXPECT_TRUE(waiter.resumedAt.empty());
    Frames(25);
    EXPECT_EQ(waiter.resumedAt.size(), 1u);
    Time::timeScale = 1.0f;
}

TEST_F(RoutineTest, AfterHoursOfPlayASecondStillLastsASecond) {
    // 28800 s. A float has steps of about 0.002 s at this size, so adding 1/60 s sixty times would
    // drift far beyond the 1e-6 allowed below.
    Time::time = 8 * 3600.0;
    waiter.StartRoutine(waiter.WaitTwice(0.5f));
    Frames(60);
    EXPECT_NEAR(Time::time - 8 * 3600.0, 1.0, 1e-6);
    ASSERT_EQ(waiter.resumedAt.size(), 2u);
    EXPECT_NEAR(waiter.resumedAt[1] - waiter.resumedAt[0], 0.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(RoutineTest, WaitNextFrameResumesInTheNextFrameWhereverItStarts) {
    // Started between frames, in Update (before this frame's routines run) and in a routine.
    class StartsInUpdate : public Component {
    public:
        Waiter* waiter = nullptr;
        void Update() override {
            // Runs during a frame, before that frame's routines get their turn. A wait that
            // counted the current frame would resume at once and note 0 instead of 1.
            if (Time::frameCount == 2) waiter->StartRoutine(waiter->WaitFrame());
        }
    };
    scene.CreateObject("u").AddComponent<StartsInUpdate>().waiter = &waiter;
    waiter.StartRoutine(waiter.WaitFrame());
    Frames(4);
    EXPECT_EQ(waiter.resumedAt, (std::vector<double>{1.0, 1.0}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool ready = false;
    waiter.StartRoutine(waiter.WaitFor(&ready));
    Frames(5);
    EXPECT_TRUE(waiter.resumedAt.empty());
    ready = true;
    Frames(1);
    EXPECT_EQ(waiter.resumedAt.size(), 1u);
}

TEST_F(RoutineTest, StoppedRoutinesAndRoutinesOfDeactivatedOrDestroyedOwnersNeverResume) {
    const RoutineHandle stopped = waiter.StartRoutine(waiter.WaitTwice(0.1f));
    waiter.StopRoutine(stopped);
    // 30 frames are 0.5 s, enough for both waits of 0.1 s had the routine survived.
    Frames(30);
    EXPECT_TRUE(waiter.resumedAt.empty());

    waiter.StartRoutine(waiter.WaitTwice(0.1f));
    waiter.sceneObject().SetActive(false);
    waiter.sceneObject().SetActive(true);
    Frames(30);
    EXPECT_TRUE(waiter.resumedAt.empty()) << "deactivation discards routines";

    SceneObject& other = scene.CreateObject("other");
    Waiter& doomed = other.AddComponent<Waiter>();
    doomed.StartRoutine(doomed.WaitTwice(0.1f));
    other.Destroy();
    Frames(30);
    // Checked through the scene's count because the component that held resumedAt is gone.
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnerBeforeItsFirstWaitStops) {
    // The owner becomes inactive while its routine is still running, so discarding cannot rely on
    // the routine already being parked at a wait. Activating the owner again must not revive it.
    waiter.StartRoutine(waiter.DeactivateThenWait());
    Frames(2);
    waiter.sceneObject().SetActive(true);
    Frames(2);
    EXPECT_TRUE(waiter.resumedAt.empty());
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    waiter.sceneObject().SetActive(false);
    EXPECT_FALSE(waiter.StartRoutine(waiter.WaitTwice(0.0f)));
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, DelayedCallsByNameRunWhenDueWithTheirArgument) {
    // Requested first but due later: 5 frames are about 0.083 s, 7 about 0.117 s and 17 about
    // 0.283 s. Calls therefore run in order of their due time, not of the requests.
    waiter.Invoke("Say", 0.25f, "hello");
    waiter.Invoke("Ping", 0.1f);
    Frames(5);
    EXPECT_TRUE(waiter.calls.empty());
    Frames(2);
    EXPECT_EQ(waiter.calls, (std::vector<std::string>{"Ping"}));
    Frames(10);
    EXPECT_EQ(waiter.calls, (std::vector<std::string>{"Ping", "Say hello"}));
}

TEST_F(RoutineTest, DelayedCallsDieWithTheirComponentAndUnknownNamesAreReported) {
    SceneObject& other = scene.CreateObject("other");
    Waiter& doomed = other.AddComponent<Waiter>();
    doomed.Invoke("Ping", 0.1f);
    scene.DestroyImmediate(other);
    Frames(10); // nothing to call, nothing crashes

    // Capturing starts before Invoke, so the message is caught whether it is logged by the call or
    // in the frame after it.
    Log::Capture log;
    waiter.Invoke("NoSuchMethod", 0.0f);
    Frames(1);
    EXPECT_TRUE(log.Contains("Waiter has no method 'NoSuchMethod'"));
}
