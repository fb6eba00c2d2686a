/*
 * Drives the UI manager over a small canvas built from JSON and checks what is shown, where, and
 * with which text. Some tests call the manager directly; the last three add a GameManager and let
 * injected touches and elapsed frames reach the UI through it. Frames runs at 60 to the second, so
 * frame counts stand for durations. Object paths tie the pieces together: a name in the JSON, in
 * the manager's fields and in the tests has to agree.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup_Result.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_SpeechBubble.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/ExpectNear.h"

using namespace game;
using uifixture::json;
using uifixture::Object;
using uifixture::Rect;

namespace {

// The scale tween targets its own object and lasts 0.25 s, which is 15 frames. The frame counts in
// the marker tests are chosen around that length, so changing playTime means changing them too.
json Marker() {
    return Object("Touch", {Rect(0, 0, 60, 60),
                            {{"type", "TweenScale"},
                             {"target", "Canvas/Touch"},
                             {"playTime", 0.25},
                             {"startScale", {0.5, 0.5, 1}},
                             {"endScale", {1, 1, 1}}}});
}

// The popup finds its texts and button by full path, so the child names below must match those
// paths. In statsFormat, {0} takes the time and {1} the touch count.
json ResultPopup() {
    return Object("ResultPopup",
                  {{{"type", "UIRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                   {{"type", "UIPopup_Result"},
                    {"dayText", "Canvas/ResultPopup/DayText"},
                    {"statsText", "Canvas/ResultPopup/Stats"},
                    {"statsFormat", "TIME {0}   TOUCHES {1}"},
                    {"nextButton", "Canvas/ResultPopup/Next"}}},
                  {Object("DayText", {Rect(0, 100, 300, 80), {{"type", "Text"}}}),
                   Object("Stats", {Rect(0, 0, 300, 40), {{"type", "Text"}}}),
                   Object("Next", {Rect(0, -100, 200, 80), {{"type", "Image"}}, {{"type", "Button"}}})});
}

json ManagerObject() {
    return {{"name", "UIManager"},
            {"components",
             {{{"type", "UIManager"},
               {"uiCamera", "UI Camera"},
               {"touch", "Canvas/Touch"},
               {"ui_DayProgress", "Canvas/Panel"},
               {"ui_SpeechBubble", "Canvas/SpeechBubble"},
               {"tutirialText", "Canvas/Tutorial"},
               {"uiPopups", {"Canvas/ResultPopup"}}}}}};
}

class UIManagerTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The first array becomes children of the canvas and the second stands at the top of the
        // scene, which is why the manager's own paths start with "Canvas/".
        Load(json::array({uifixture::Panel(3), Marker(), uifixture::SpeechBubble(), ResultPopup(),
                          Object("Tutorial", {Rect(0, 200, 400, 40), {{"type", "Text"}, {"text", "Touch the sea"}}})}),
             json::array({ManagerObject(), uifixture::Castaway()}));
    }
    UIManager& Manager() { return *UIManager::instance(); }
    std::string DayText() { return Get<engine::Text>("Canvas/ResultPopup/DayText").GetText(); }
    // A screen point's place on the canvas, in pixels.
    Vec2 OnScreen(const std::string& path) {
        // ScreenRect gives a corner and a size, so half the size is added to reach the centre: x
        // 240 with width 60 gives 270.
        const engine::Rect r = Get<engine::UIRect>(path).ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

} // namespace

TEST_F(UIManagerTest, LoadingHidesTheSpeechTheMarkerAndThePopupsAndCompletesAtOnce) {
    // Switched on first, so that finding it off below proves Load did it.
    scene.Find("Canvas/SpeechBubble/Bubble/Help")->SetActive(true);
    bool complete = false;
    Manager().Load([&] { complete = true; });
    // No frame runs between Load and this check, so the callback has to be called inside Load
    // itself.
    EXPECT_TRUE(complete);
    EXPECT_FALSE(Active("Canvas/SpeechBubble/Bubble/Help"));
    EXPECT_FALSE(Active("Canvas/Touch"));
    EXPECT_FALSE(Active("Canvas/ResultPopup"));
    EXPECT_TRUE(Active("Canvas/Panel")) << "the panel keeps its scene state";
    EXPECT_TRUE(Active("Canvas/Tutorial"));
}

TEST_F(UIManagerTest, OpeningAPopupFillsItAndNoneClosesEveryPopup) {
    Manager().Load({});
    // The list holds the popup's arguments; for the result it is the day number, shown as "DAY 3".
    Manager().OpenPopup(PopupType::Result, {3});
    EXPECT_TRUE(Active("Canvas/ResultPopup"));
    EXPECT_EQ(DayText(), "DAY 3");
    // Opening a popup that is already open must fill it again, neither toggling it shut nor
    // keeping the old day.
    Manager().OpenPopup(PopupType::Result, {4});
    EXPECT_TRUE(Active("Canvas/ResultPopup")) << "opened again, it stays open";
    EXPECT_EQ(DayText(), "DAY 4");
    Manager().OpenPopup(PopupType::None);
    EXPECT_FALSE(Active("Canvas/ResultPopup"));
}

TEST_F(UIManagerTest, ThePopupHidesTheSpeechUntilItCloses) {
    Manager().Load({});
    // Load hides the bubble's content, yet the bubble object itself stays active. This is the
    // state the popup has to bring back on closing.
    EXPECT_TRUE(Active("Canvas/SpeechBubble"));
    Manager().OpenPopup(PopupType::Result, {1});
    EXPECT_FALSE(Active("Canvas/SpeechBubble")) << "not seen through the popup's dimming";
    Manager().OpenPopup(PopupType::None);
    EXPECT_TRUE(Active("Canvas/SpeechBubble"));
}

TEST_F(UIManagerTest, ATapShowsTheMarkerUntilItsPopEnds) {
    Manager().Load({});
    Manager().SetTouchPosition({270, 700});
    ASSERT_TRUE(Active("Canvas/Touch"));
    // Read before any frame runs, so the marker must be placed by the call itself.
    const Vec2 shown = OnScreen("Canvas/Touch");
    EXPECT_NEAR(shown.x, 270.0f, 0.5f);
    EXPECT_NEAR(shown.y, 700.0f, 0.5f);
    EXPECT_NEAR(Get<engine::UIRect>("Canvas/Touch").AnchoredPosition3D().z, 0.0f, 1e-4f) << "on the canvas plane";
    // Ten frames are about 0.17 s, short of the 0.25 s pop; ten more make about 0.33 s, past it.
    Frames(10);
    EXPECT_TRUE(Active("Canvas/Touch"));
    Frames(10);
    EXPECT_FALSE(Active("Canvas/Touch")) << "hidden once a quarter second has passed";
}

TEST_F(UIManagerTest, ADragKeepsTheMarkerUpAndUnderTheFinger) {
    Manager().Load({});
    // Forty frames last about 0.67 s, well beyond one pop, so the marker survives only if a new
    // position keeps extending its time. The last step, i = 39, puts it at 100 + 5 * 39 = 295.
    for (int i = 0; i < 40; ++i) {
        Manager().SetTouchPosition({100.0f + 5.0f * i, 500});
        Frames(1);
    }
    EXPECT_TRUE(Active("Canvas/Touch"));
    EXPECT_NEAR(OnScreen("Canvas/Touch").x, 295.0f, 0.5f);
    // With no further positions coming in, 20 frames outlast the pop and the marker goes.
    Frames(20);
    EXPECT_FALSE(Active("Canvas/Touch"));
}

TEST_F(UIManagerTest, TheTutorialLineShowsItsTextAndHidingEmptiesIt) {
    Manager().SetTutorialText(true, "Go to the island");
    EXPECT_TRUE(Active("Canvas/Tutorial"));
    EXPECT_EQ(Get<engine::Text>("Canvas/Tutorial").GetText(), "Go to the island");
    // Leaving out the text when hiding must also clear the old line, not just switch the object
    // off.
    Manager().SetTutorialText(false);
    EXPECT_FALSE(Active("Canvas/Tutorial"));
    EXPECT_EQ(Get<engine::Text>("Canvas/Tutorial").GetText(), "");
}

TEST_F(UIManagerTest, AWorldPointUnderTheUISeenByTheMainCameraAtTheSameScreenPoint) {
    // The slot lies in the space the UI camera looks at. GetWorldPosition turns it into a point
    // for the main camera, so something in the sea can be lined up with a slot of the panel.
    const Vec3 slot = Manager().UI_DayProgress()->GetPosition(1);
    const Vec3 world = Manager().GetWorldPosition(slot);
    const engine::Camera* ui = scene.Find("UI Camera")->GetComponent<engine::Camera>();
    const engine::Camera* main = engine::Camera::Main();
    // Each point goes through its own camera. Equal x and y mean the same pixel, and equal z means
    // the same distance in front of either camera.
    const Vec3 seen = ui->WorldToScreenPoint(slot), shown = main->WorldToScreenPoint(world);
    EXPECT_NEAR(shown.x, seen.x, 0.01f);
    EXPECT_NEAR(shown.y, seen.y, 0.01f);
    EXPECT_NEAR(shown.z, seen.z, 0.01f) << "at the depth the UI camera sees it";
}

TEST_F(UIManagerTest, TheNextButtonStartsExactlyOneMoreDay) {
    GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1); // the start-up barrier, with the UI manager's loader, opens day 1
    ASSERT_EQ(game.CurrentDayNo(), 1);
    game.Result();
    ASSERT_TRUE(Active("Canvas/ResultPopup"));
    EXPECT_EQ(DayText(), "DAY 1");
    EXPECT_FALSE(Active("Canvas/Panel"));

    // Measured while the popup is open, and used for both press and release so that they land on
    // the same button.
    const Vec2 button = OnScreen("Canvas/ResultPopup/Next");
    engine::Input::InjectFingerDown(1, button);
    // The press gets a frame of its own; press and release therefore reach the button in separate
    // frames.
    Frames(1);
    engine::Input::InjectFingerUp(1, button);
    Frames(2);
    // Exactly 2: if one tap fired the button twice, the day would be 3.
    EXPECT_EQ(game.CurrentDayNo(), 2);
    EXPECT_FALSE(Active("Canvas/ResultPopup"));
    EXPECT_TRUE(Active("Canvas/Panel"));
    EXPECT_EQ(Get<engine::Text>("Canvas/Panel/DayCount").GetText(), "DAY 2");
}

TEST_F(UIManagerTest, TheResultSaysHowLongTheDayTookAndHowManyTouchesItTook) {
    GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
    ASSERT_EQ(game.CurrentDayNo(), 1);
    // Three taps on the sea and a drag, which counts once; 75 seconds in all.
    for (const Vec2 at : {Vec2{100, 300}, Vec2{270, 400}, Vec2{400, 200}}) {
        // Each tap takes three frames, one held and two released, so three taps use 9 frames.
        engine::Input::InjectMouseButton(true, at);
        Frames(1);
        engine::Input::InjectMouseButton(false, at);
        Frames(2);
    }
    engine::Input::InjectFingerDown(1, {270, 300});
    // Twenty moves with the finger down are still one touch, which makes the count 3 + 1 = 4.
    for (int i = 1; i <= 20; ++i) {
        engine::Input::InjectFingerMove(1, {270.0f + 5.0f * i, 300});
        Frames(1);
    }
    engine::Input::InjectFingerUp(1, {370, 300});
    // Takes away the 20 drag frames to land on 75 seconds. The taps and the first frame add 10
    // more, giving 4510 frames or about 75.2 s, which still reads 1:15.
    Frames(75 * 60 - 20);
    game.Result();
    EXPECT_EQ(DayText(), "DAY 1") << "the title stays";
    EXPECT_TRUE(Active("Canvas/ResultPopup/Stats"));
    EXPECT_EQ(Get<engine::Text>("Canvas/ResultPopup/Stats").GetText(), "TIME 1:15   TOUCHES 4");

    game.NextDay();
    // 36000 + 3900 frames are 665 s, that is 11 minutes and 5 seconds. This checks that seconds
    // are padded to two digits and that time and touches both restart with the new day.
    Frames(60 * 60 * 10 + 65 * 60);
    game.Result();
    EXPECT_EQ(Get<engine::Text>("Canvas/ResultPopup/Stats").GetText(), "TIME 11:05   TOUCHES 0") << "counted afresh";
}

TEST_F(UIManagerTest, TouchesOnTheSeaShowTheMarkerUnderTheFingerWhileRipplesAreOn) {
    GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
    engine::Input::InjectFingerDown(1, {270, 300});
    Frames(1);
    ASSERT_TRUE(Active("Canvas/Touch")) << "a touch shows it";
    // Thirty frames are half a second, twice the pop, and the finger ends at 270 + 3 * 30 = 360.
    for (int i = 1; i <= 30; ++i) {
        engine::Input::InjectFingerMove(1, {270.0f + 3.0f * i, 300});
        Frames(1);
    }
    EXPECT_TRUE(Active("Canvas/Touch")) << "a held finger keeps it up past its pop";
    EXPECT_NEAR(OnScreen("Canvas/Touch").x, 360.0f, 0.5f);
    engine::Input::InjectFingerUp(1, {360, 300});
    Frames(30);
    EXPECT_FALSE(Active("Canvas/Touch"));

    // The marker is already hidden here, so the new touch would have to show it again; with
    // ripples off it must not.
    game.EnableRipple = false;
    engine::Input::InjectFingerDown(2, {270, 300});
    Frames(2);
    EXPECT_FALSE(Active("Canvas/Touch"));
}
