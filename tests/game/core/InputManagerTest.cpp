/*
 * Feeds injected mouse and finger input through headless engine frames and checks which touch
 * phases the input manager reports, to whom and in what order. Input injected between two frames
 * is seen by the next frame, which dispatches a phase to the listeners registered for it. The
 * fixture registers one recorder per phase under key 1, and these append the phase names to one
 * shared list. Tests of the listener tables clear those recorders first and register listeners of
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/GameComponents.h"
#include "game/core/InputManager.h"

using namespace game;
using engine::Input;

namespace {

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        // Input is static and outlives each test, so it is reset here and again in TearDown; a
        // button left held would otherwise show up as a touch in the next test.
        Input::Reset();
        Input::SetScreenSize(540, 960);
        manager = InputManager::instance();
        // Each lambda keeps its own copy of the phase and a pointer to the fixture. Key 1 is taken
        // in all three tables, so tests that add a listener beside the recorder use key 2.
        for (Touch phase : {Touch::Down, Touch::Press, Touch::Up})
            manager->AddListener(phase, 1, [this, phase](engine::Vec2) { phases.push_back(Name(phase)); });
    }
    void TearDown() override { Input::Reset(); }

    static std::string Name(Touch t) { return t == Touch::Down ? "Down" : t == Touch::Press ? "Press" : "Up"; }
    void Frame() { engine.Frame(engine::Engine::HeadlessFrame); }
    // A button covering the bottom half of the screen.
    void AddButton() {
        engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<engine::UIRect>();
        canvasObject.AddComponent<engine::Canvas>();
        engine::SceneObject& button = scene.CreateObject("Button", &canvasObject.transform());
        engine::UIRect& rect = button.AddComponent<engine::UIRect>();
        // Anchors from (0, 0) to (1, 0.5) with no extra size give y from 0 to 480 on the 960 high
        // screen: a touch at y = 200 is on the button, one at y = 700 is off it.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 0.5f});
        rect.SetSizeDelta({0.0f, 0.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
    }

    engine::Engine engine;
    // Bound to the engine above, so the engine has to stay declared before it.
    engine::Scene& scene = engine.scene();
    InputManager* manager = nullptr;
    std::vector<std::string> phases;
    using Phases = std::vector<std::string>;
};

} // namespace

// Both events are in before the first frame, yet neither is lost and no Press comes between them.
// The further frames would show a phase that came late or twice.
TEST_F(InputManagerTest, ATapOfOneFrameIsDownThenUp) {
    Input::InjectFingerDown(5, {100, 700});
    Input::InjectFingerUp(5, {100, 700});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(phases, (Phases{"Down", "Up"}));
}

// One phase per frame: Down, Press, Press after the move, Press again in the frame that sees the
// release, and Up only in the frame after that.
TEST_F(InputManagerTest, AHeldTouchPressesEveryFrameAfterItsDown) {
    Input::InjectMouseButton(true, {100, 700});
    Frame();
    Frame();
    Input::InjectMouseMove({120, 710});
    Frame();
    Input::InjectMouseButton(false, {120, 710});
    Frame();
    Frame();
    EXPECT_EQ(phases, (Phases{"Down", "Press", "Press", "Press", "Up"}));
}

TEST_F(InputManagerTest, ListenersGetThePointerPositionEvenOnUp) {
    std::vector<engine::Vec2> seen;
    manager->AddListener(Touch::Up, 2, [&](engine::Vec2 p) { seen.push_back(p); });
    Input::InjectFingerDown(0, {10, 20});
    Frame();
    Input::InjectFingerMove(0, {30, 40});
    Input::InjectFingerUp(0, {30, 40});
    Frame();
    // Up comes one frame after the release is seen, when no finger is down any more, and still
    // carries the last point, {30, 40}.
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (engine::Vec2{30, 40}));
}

// The second touch shows where the phases begin: nothing in its frame on the button, Down in the
// first frame off it, then two Presses and Up. Down therefore marks the leaving of the button, not
// the real start of the touch.
TEST_F(InputManagerTest, ATouchThatStartsOnAButtonIsIgnoredUntilItLeavesIt) {
    AddButton();
    Input::InjectMouseButton(true, {270, 200}); // on the button
    Frame();
    Frame();
    Input::InjectMouseButton(false, {270, 200});
    Frame();
    Frame();
    EXPECT_TRUE(phases.empty()) << "no phase at all, not even Up";

    Input::InjectMouseButton(true, {270, 200});
    Frame();
    Input::InjectMouseMove({270, 700}); // slides off the button
    Frame();
    Frame();
    Input::InjectMouseButton(false, {270, 700});
    Frame(); // the touch is still reported in the frame it ends
    Frame();
    EXPECT_EQ(phases, (Phases{"Down", "Press", "Press", "Up"}));
}

// A removed key keeps its place in the table. Key 7 was registered before 3, so its second
// listener is still called first, giving 70 and then 3.
TEST_F(InputManagerTest, TablesKeepTheOrderOfFirstRegistration) {
    std::vector<int> order;
    manager->ClearAllListener();
    manager->AddListener(Touch::Down, 7, [&](engine::Vec2) { order.push_back(7); });
    manager->AddListener(Touch::Down, 3, [&](engine::Vec2) { order.push_back(3); });
    manager->RemoveListener(Touch::Down, 7);
    Frame(); // the removal happens at the end of this frame
    manager->AddListener(Touch::Down, 7, [&](engine::Vec2) { order.push_back(70); });
    Input::InjectMouseButton(true, {1, 1});
    Frame();
    EXPECT_EQ(order, (std::vector<int>{70, 3}));
}

// A removal is only noted and is carried out by key at the end of the frame, so it also takes a
// listener added under that key in the meantime. To replace a listener, let a frame pass between
// the two calls.
TEST_F(InputManagerTest, ARemovalFollowedByAnAddInTheSameFrameLeavesNoListener) {
    int calls = 0;
    manager->ClearAllListener();
    manager->AddListener(Touch::Down, 4, [&](engine::Vec2) { ++calls; });
    manager->RemoveListener(Touch::Down, 4);
    manager->AddListener(Touch::Down, 4, [&](engine::Vec2) { ++calls; });
    Frame();
    Input::InjectMouseButton(true, {1, 1});
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(InputManagerTest, RemovalsDuringADispatchTakeEffectFromTheNextFrame) {
    std::vector<std::string> calls;
    manager->ClearAllListener();
    manager->AddListener(Touch::Press, 1, [&](engine::Vec2) {
        calls.push_back("self");
        manager->RemoveListener(Touch::Press, 1);
        manager->RemoveListener(Touch::Press, 2);
    });
    manager->AddListener(Touch::Press, 2, [&](engine::Vec2) { calls.push_back("other"); });
    Input::InjectMouseButton(true, {1, 1});
    Frame(); // Down
    Frame(); // Press: both still called
    Frame(); // Press: both gone
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
}

TEST_F(InputManagerTest, AListenerAddedForThePhaseBeingDispatchedIsCalledFromTheNextFrame) {
    std::vector<std::string> calls;
    manager->ClearAllListener();
    manager->AddListener(Touch::Press, 1, [&](engine::Vec2) {
        calls.push_back("first");
        // This runs in every Press, so key 9 is registered a second time in the last frame;
        // "added" is still called only once there.
        manager->AddListener(Touch::Press, 9, [&](engine::Vec2) { calls.push_back("added"); });
    });
    Input::InjectMouseButton(true, {1, 1});
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(InputManagerTest, ClearAllListenerEmptiesEveryTableAtOnce) {
    // No frame runs between this call and the input, so clearing does not wait for the end of a
    // frame as RemoveListener does.
    manager->ClearAllListener();
    Input::InjectMouseButton(true, {1, 1});
    Frame();
    Frame();
    Input::InjectMouseButton(false, {1, 1});
    Frame();
    EXPECT_TRUE(phases.empty());
}

// Press keeps reporting the first finger's point, {100, 700}, in both frames after the second
// finger lands at {400, 300}.
TEST_F(InputManagerTest, ASecondFingerDoesNotMoveTheHeldTouch) {
    std::vector<engine::Vec2> pressedAt;
    manager->AddListener(Touch::Press, 2, [&](engine::Vec2 p) { pressedAt.push_back(p); });
    Input::InjectFingerDown(0, {100, 700});
    Frame();
    Input::InjectFingerDown(1, {400, 300});
    Frame();
    Frame();
    EXPECT_EQ(pressedAt, (std::vector<engine::Vec2>{{100, 700}, {100, 700}}));
}
