/*
 * Checks when a tap on a button counts as a click, by injecting mouse and finger input and
 * stepping the engine without a window. Injected input is acted on when a frame runs, so the order
 * is inject, step, compare. The fixture's own listener raises a shared counter, which tests that
 * loop over cases set back to zero for each case. Beyond plain taps, the tests cover graphics
 * above and inside the button, hiding it during a press, and listeners that change the scene or
 * the listener list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/EngineComponents.h"
#include "engine/ui/Button.h"

using namespace engine;
using namespace uitest;

namespace {

// A button of 200 x 100 around the screen's centre, counting its clicks.
class ButtonTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button.AddListener([this] { ++clicks; });
    }
    void Frame() { engine.Frame(Engine::HeadlessFrame); }
    // A mouse press at one point and its release at another, a few frames apart.
    void MouseTap(Vec2 down, Vec2 up) {
        Input::InjectMouseButton(true, down);
        Frame();
        Frame();
        Input::InjectMouseMove(up);
        Frame();
        Input::InjectMouseButton(false, up);
        // The second frame after the release gives a late or repeated click the chance to show up
        // in the count.
        Frame();
        Frame();
    }

    // Declaration order matters here: the image is created under the canvas and the button is
    // added to the image's object, so each member needs the ones before it.
    Canvas& canvas = AddCanvas(scene);
    Image& image =
        AddImage(scene, "Button", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Button& button = image.sceneObject().AddComponent<Button>();
    int clicks = 0;
};

// On a 540 x 960 screen the button spans x 170 to 370 and y 430 to 530. On is its centre, AlsoOn
// is inside as well, and Off lies 270 above its top edge.
const Vec2 On{270, 480}, AlsoOn{330, 500}, Off{270, 800};

} // namespace

TEST_F(ButtonTest, AClickBeginsAndEndsOnTheButton) {
    struct Case {
        const char* name;
        Vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"begins and ends on it", On, AlsoOn, 1},
        {"begins on it, ends off it", On, Off, 0},
        {"begins off it, ends on it", Off, On, 0},
        {"begins and ends off it", Off, Off, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        MouseTap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(ButtonTest, FingersClickToo) {
    Input::InjectFingerDown(7, Off); // a finger elsewhere does not disturb the press
    Input::InjectFingerDown(8, On);
    Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(clicks, 0) << "no click while the finger is down";
    // Finger 7 lifts over the button but went down at Off, so where a finger ends is not enough:
    // press and release must belong to the same finger.
    Input::InjectFingerUp(7, On);
    Frame();
    EXPECT_EQ(clicks, 0) << "the other finger began off the button";
    Input::InjectFingerUp(8, AlsoOn);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressAndReleaseBetweenTwoFramesClick) {
    struct Case {
        const char* name;
        bool finger;
        Vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"mouse, on it", false, On, AlsoOn, 1},
        {"finger, on it", true, On, AlsoOn, 1},
        {"mouse, begins on it, ends off it", false, On, Off, 0},
        {"finger, begins off it, ends on it", true, Off, On, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // Press, move and release are all injected before a single frame, so the button has to
        // work from the events; the pointer state left at the frame's end shows nothing held.
        if (c.finger) {
            Input::InjectFingerDown(3, c.down);
            Input::InjectFingerMove(3, c.up);
            Input::InjectFingerUp(3, c.up);
        } else {
            Input::InjectMouseButton(true, c.down);
            Input::InjectMouseMove(c.up);
            Input::InjectMouseButton(false, c.up);
        }
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << "one click for one tap";
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(ButtonTest, AQuickTapDoesNotClickAButtonThatAnotherClickBringsUpUnderIt) {
    // A second button at the same place, which the first one's click brings up.
    Image& other =
        AddImage(scene, "Other", canvas.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Button& next = other.sceneObject().AddComponent<Button>();
    int nextClicks = 0;
    next.AddListener([&] { ++nextClicks; });
    Frame(); // both started
    // Other was added later at the same place, so while active it would be drawn on top and take
    // the first tap itself.
    other.sceneObject().SetActive(false);
    // Runs after the counting listener from SetUp, and swaps the two buttons while the click is
    // still being handled.
    button.AddListener([&] {
        button.sceneObject().SetActive(false);
        other.sceneObject().SetActive(true);
    });
    Input::InjectMouseButton(true, On);
    Input::InjectMouseButton(false, On);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(nextClicks, 0) << "the tap went through to the button it brought up";
    Input::InjectMouseButton(true, On);
    Input::InjectMouseButton(false, On);
    Frame();
    EXPECT_EQ(nextClicks, 1) << "the next tap is its own";
}

TEST_F(ButtonTest, AGraphicDrawnOverTheButtonTakesTheTouch) {
    // Anchors from (0, 0) to (1, 1) with no extra size stretch the cover over the whole canvas,
    // and being added after the button it is drawn above it.
    Image& cover = AddImage(scene, "Cover", canvas.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    MouseTap(On, On);
    EXPECT_EQ(clicks, 0);
    cover.raycastTarget = false;
    MouseTap(On, On);
    EXPECT_EQ(clicks, 1) << "a graphic that is no raycast target lets the touch through";
}

TEST_F(ButtonTest, AGraphicInsideTheButtonIsPartOfIt) {
    // The icon is the topmost graphic at On, but it is a child of the button, so the touch counts
    // for the button; the cover in the test above is a sibling and blocks it.
    AddImage(scene, "Icon", image.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
    MouseTap(On, On);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrHiddenMidway) {
    button.interactable = false;
    MouseTap(On, On);
    EXPECT_EQ(clicks, 0);
    button.interactable = true;

    Input::InjectMouseButton(true, On);
    Frame();
    button.sceneObject().SetActive(false);
    // This frame runs while the button is hidden, which is where the press is lost. Showing the
    // button again before the release does not bring it back.
    Frame();
    button.sceneObject().SetActive(true);
    Input::InjectMouseButton(false, On);
    Frame();
    EXPECT_EQ(clicks, 0) << "the press was lost when the button was hidden";
}

TEST_F(ButtonTest, HandlersRunInOrderAndMayChangeTheList) {
    std::vector<std::string> calls;
    // Drops the counting listener from SetUp too, so this test compares the recorded calls and not
    // the counter.
    button.RemoveAllListeners();
    button.AddListener([&] {
        calls.push_back("first");
        // The click under way still reaches "second", because it runs the listeners that were
        // there when it began. The next click finds only the one added here.
        button.RemoveAllListeners();
        button.AddListener([&] { calls.push_back("added"); });
    });
    button.AddListener([&] { calls.push_back("second"); });
    MouseTap(On, On);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    MouseTap(On, On);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));
}

TEST_F(ButtonTest, ClickIsCallableByName) {
    RegisterEngineComponents();
    EXPECT_TRUE(button.CallMethod("Click")) << "animation events and delayed calls reach it";
    // The call takes effect at once; no input or frame is needed before the count is read.
    EXPECT_EQ(clicks, 1);
}
