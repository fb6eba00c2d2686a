// The window's events as Input sees them. These need a display (ctest runs under
// xvfb-run); without one they skip.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

// Opens a real but hidden window for each test and feeds it through SDL's own event queue. Events
// are pushed, PollEvents hands them to Input, and BeginFrame makes them readable.
class WindowDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        WindowSettings settings;
        settings.hidden = true;
        settings.width = 200;
        settings.height = 300;
        std::string error;
        // Skipping here leaves out the test body, but TearDown still runs, so it also has to cope
        // with a window that did not open.
        if (!window.Open(settings, error)) GTEST_SKIP() << "no display: " << error;
    }
    void TearDown() override {
        window.Close();
        Input::Reset();
        // Opening the window has set the screen size to its drawable. Tests that run later in the
        // same process would otherwise inherit that size.
        Input::SetScreenSize(540, 960);
    }

    void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window.Id();
        // SDL marks mouse events that it makes from touches with SDL_TOUCH_MOUSEID. Zero makes
        // this one come from an ordinary mouse.
        e.button.which = 0;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative number on error. It copies the event, so a local one will do.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void PushMouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window.Id();
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
    // unlike the whole points of the mouse.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // The events so far, sampled as a frame does.
    void NextFrame() {
        // The order matters: polling first brings the pushed events into the frame that starts on
        // the next line. PollEvents returns false once the window is to close.
        ASSERT_TRUE(window.PollEvents());
        Input::BeginFrame();
    }
    // Where a point of the window (from its top-left) is in drawable pixels from the bottom-left.
    Vec2 Pixels(int x, int y) const {
        // On a dense display the drawable has more pixels than the window has points, so each axis
        // is scaled by their ratio.
        const float sx = static_cast<float>(window.DrawableWidth()) / window.PointWidth();
        const float sy = static_cast<float>(window.DrawableHeight()) / window.PointHeight();
        // The half takes the middle of the point, and the subtraction turns y upwards. In a window
        // of 200 by 300 with one pixel to a point, (10, 20) becomes (10.5, 279.5).
        return {(x + 0.5f) * sx, window.DrawableHeight() - (y + 0.5f) * sy};
    }

    Window window;
};

TEST_F(WindowDisplayTest, OpeningSetsTheScreenSizeToTheDrawable) {
    // Nothing has been polled yet, so the size must come from opening the window itself.
    EXPECT_EQ(Input::ScreenWidth(), window.DrawableWidth());
    EXPECT_EQ(Input::ScreenHeight(), window.DrawableHeight());
    EXPECT_GT(window.DrawableHeight(), window.DrawableWidth()) << "portrait";
}

TEST_F(WindowDisplayTest, MouseActsAsOneFingerMeasuredFromTheBottomLeft) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Vec2::Approximately(Input::GetTouch(0).position, Pixels(10, 20)));
    EXPECT_GT(Input::GetTouch(0).position.y, window.DrawableHeight() / 2.0f) << "near the top of the window";
    EXPECT_TRUE(Input::GetMouseButtonDown());

    PushMouseMove(50, 60);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Vec2::Approximately(Input::MousePosition(), Pixels(50, 60)));

    // Other buttons are not touches.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_RIGHT);
    // This is the left button, the default, so it ends the touch. The right button's press just
    // before must neither add a touch nor keep this one alive.
    PushMouseButton(SDL_MOUSEBUTTONUP, 50, 60);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is reported for one frame and is gone in the next.
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowDisplayTest, FingersAreTouchesInDrawablePixels) {
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    const float w = static_cast<float>(window.DrawableWidth()), h = static_cast<float>(window.DrawableHeight());
    // SDL's y of 0.75 from the top is 0.25 from the bottom, so the expected height is 0.25 * h.
    EXPECT_TRUE(Vec2::Approximately(Input::GetTouch(0).position, {0.25f * w, 0.25f * h}));
    EXPECT_TRUE(Vec2::Approximately(Input::GetTouch(1).position, {0.5f * w, 0.5f * h}));
    // SDL's finger numbers 7 and 9 are replaced by the lowest free ids, 0 and 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    PushFinger(SDL_FINGERMOTION, 9, 0.5f, 0.25f);
    PushFinger(SDL_FINGERUP, 7, 0.25f, 0.75f);
    NextFrame();
    // The lifted finger still counts in the frame of its release and keeps its place before the
    // other one.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_TRUE(Vec2::Approximately(Input::GetTouch(1).position, {0.5f * w, 0.75f * h}));
}

TEST_F(WindowDisplayTest, APressAndReleaseBetweenTwoFramesIsOneTouchThatBeganAndEnded) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    // The release is two points to the right of the press, so the touch has a movement to report
    // within its single frame.
    PushMouseButton(SDL_MOUSEBUTTONUP, 12, 20);
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const Touch touch = Input::GetTouch(i);
        // A touch has one phase per frame and here the later event decides it, so the separate
        // flag has to tell of the press.
        EXPECT_EQ(touch.phase, TouchPhase::Ended);
        EXPECT_TRUE(touch.began) << "the press is not lost";
    }
    // The position is that of the release. Taking the frame's movement away from it leads back to
    // the press at (10, 20).
    EXPECT_TRUE(Vec2::Approximately(Input::GetTouch(0).position - Input::GetTouch(0).deltaPosition, Pixels(10, 20)))
        << "where the press was";
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    NextFrame();
    PushMouseButton(SDL_MOUSEBUTTONUP, 10, 20);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetTouch(0).began) << "a release after the press's frame";
}

TEST_F(WindowDisplayTest, AMinimisedOrHiddenWindowIsInTheBackgroundAFocusLossIsNot) {
    std::vector<bool> told;
    window.onPause = [&told](bool paused) { told.push_back(paused); };
    // Polls after every event, so that the state can be checked between leaving and coming back.
    auto push = [this](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window.Id();
        e.window.event = event;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(window.PollEvents());
    };
    struct Case {
        const char* name;
        Uint8 away, back;
        bool background;
    };
    const Case cases[] = {
        {"focus lost and gained", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"minimised and restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
        {"hidden and shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window and one list, so the calls of the case before must be
        // cleared.
        told.clear();
        push(c.away);
        EXPECT_EQ(window.InBackground(), c.background);
        push(c.back);
        EXPECT_FALSE(window.InBackground());
        // Leaving and returning must each be told exactly once and in that order. A change of
        // focus must not be told at all.
        EXPECT_EQ(told, c.background ? (std::vector<bool>{true, false}) : std::vector<bool>{});
    }
}

// A finger held as the app leaves would never be lifted: a hold would go on filling
// on the return.
TEST_F(WindowDisplayTest, GoingToTheBackgroundLiftsTheFingerHeld) {
    engine::Input::Reset();
    // The button is injected directly, so the window only has to notice the change to the
    // background.
    engine::Input::InjectMouseButton(true, {100, 100});
    engine::Input::BeginFrame();
    ASSERT_TRUE(engine::Input::GetMouseButton());
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Polling queues the lift, but the release can be read only after the BeginFrame that follows.
    ASSERT_TRUE(window.PollEvents());
    engine::Input::BeginFrame();
    EXPECT_FALSE(engine::Input::GetMouseButton());
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    // Brings the window back, so that the test does not end with it in the background.
    e.type = SDL_APP_DIDENTERFOREGROUND;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(window.PollEvents());
    engine::Input::Reset();
}

TEST_F(WindowDisplayTest, TheBackgroundWaitEndsOnTheReturnAndTheNextFrameIsOneFrameLong) {
    // Starts the clock. Without an earlier call there would be no time away for the later delta to
    // leave out.
    window.FrameDelta();
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(window.PollEvents());
    ASSERT_TRUE(window.InBackground());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    // The return is queued before the wait begins, so the wait finds it at once and does not block
    // the test.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(window.WaitInBackground());
    EXPECT_FALSE(window.InBackground());
    // The frame after the return gets exactly the target frame time, not a measured one, which is
    // why the comparison is exact.
    EXPECT_EQ(window.FrameDelta(), 1.0f / Time::targetFrameRate) << "the time away is no frame's time";

    e.type = SDL_APP_WILLENTERBACKGROUND;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(window.PollEvents());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // The result tells the two ways out of the wait apart: true for a return, false for a close.
    EXPECT_FALSE(window.WaitInBackground()) << "closed while away";
}

TEST_F(WindowDisplayTest, QuitEndsThePolling) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_FALSE(window.PollEvents());
}

TEST_F(WindowDisplayTest, APhoneGoingToTheBackgroundAndBackIsToldAtOnce) {
    std::vector<bool> told;
    window.onPause = [&told](bool paused) { told.push_back(paused); };
    // Both events are queued before a single poll. The state is the same at the end as at the
    // start, but the listener must still hear of each change.
    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    EXPECT_TRUE(window.PollEvents()) << "a pause is no close";
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

} // namespace
