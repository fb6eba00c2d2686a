// The shipped game in a window with a person at its screen: the title card, the pause
// button and popup, and the background, all through the window's own events (SDL events
// pushed into its queue). These need a display (ctest runs under xvfb-run); without one
// they skip.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/AppEvents.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDirectory.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/core/PauseManager.h"
#include "game/data/UserDataManager.h"
#include "game/days/DayProgressManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_Title.h"
#include "game/world/Ripple.h"
#include "support/DamagedStore.h"

using engine::Vec2;

namespace {

// Sets the game up as for a person at a window, then plays it by pushing SDL events and running
// frames one at a time. Every test starts with the title card showing and no day begun; most call
// StartPlay first. The helpers use ASSERT, which leaves only the helper itself, so a test body
// goes on after a failed Tap or Frame.
class PlayerScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::WindowSettings settings;
        settings.hidden = true;
        std::string error;
        // Skipping here leaves out the test body, but gtest still calls TearDown, which therefore
        // has to cope with a window that never opened and a game that was never set up.
        if (!window.Open(settings, error)) GTEST_SKIP() << "no display: " << error;
        ASSERT_FALSE(temp.Path().empty());
        // Both files live in the test's own directory, so each test begins without a saved day and
        // leaves the player's own files alone.
        options.prefs = (temp.Path() / "prefs.sqlite").string();
        options.events = (temp.Path() / "events.jsonl").string();
        ASSERT_TRUE(app::PersonAtScreen(options)) << "a window, and nobody else playing";
        ASSERT_TRUE(app::SetUpGame(engine, options, error)) << error;
        // As the frame loop wires it.
        window.onPause = [this](bool paused) { engine.ApplicationPause(paused); };
        // The card may take some frames to come up. The limit of ten turns a card that never does
        // into a failure instead of an endless loop.
        for (int i = 0; i < 10 && !Title().Showing(); ++i) Frame();
        ASSERT_TRUE(Title().Showing()) << "the title card never came up";
    }
    // The engine quits while its window is still open. The rest puts back state that is shared by
    // the whole process, such as the 540 by 960 screen size and the store file, so that the next
    // test does not inherit it.
    void TearDown() override {
        game::PauseManager::SetPlayerAtScreen(false);
        engine.Quit();
        window.Close();
        engine::Input::Reset();
        engine::Input::SetScreenSize(540, 960);
        engine::AppEvents::Get().Reset();
        game::UserDataManager::SetStoreFile({});
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Events are taken in before the frame runs, so whatever was pushed beforehand reaches
            // the game in this same frame.
            ASSERT_TRUE(window.PollEvents());
            engine.Frame(engine::Engine::HeadlessFrame);
        }
    }
    // A mouse press and release at a screen point (pixels from the bottom-left), both
    // before the next frame: a quick tap.
    void Tap(Vec2 at) {
        // SDL gives mouse positions in window points from the top-left, while `at` is in drawable
        // pixels from the bottom-left. With a window of 540 by 960 points drawn at 1080 by 1920,
        // the scale is 0.5 and a tap at (540, 480) becomes x = 270, y = (1920 - 480) * 0.5 = 720.
        const float sx = static_cast<float>(window.PointWidth()) / window.DrawableWidth();
        const float sy = static_cast<float>(window.PointHeight()) / window.DrawableHeight();
        const int x = static_cast<int>(at.x * sx), y = static_cast<int>((window.DrawableHeight() - at.y) * sy);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window.Id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            // SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter
            // dropped it.
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        Frame();
    }
    // Taps the centre of the object's rectangle and, through Tap, runs one frame. The path must
    // name an object with a UIRect; being active is checked first, since a hidden button still has
    // a place that could be tapped.
    void TapOn(const std::string& path) {
        const engine::SceneObject* object = engine.scene().Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not up";
        const engine::Rect r = object->GetComponent<engine::UIRect>()->ScreenRect();
        Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Only queues the event, unlike Tap: the caller has to poll for it with Frame or
    // WaitInBackground.
    void PushAppEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    game::UI_Title& Title() { return *game::UIManager::instance()->UI_Title(); }
    game::PauseManager& Pause() { return *game::PauseManager::instance(); }
    // A path that finds nothing counts as not up, so an EXPECT_FALSE on it also holds for an
    // object that does not exist.
    bool Up(const std::string& path) {
        const engine::SceneObject* object = engine.scene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    int Ripples() { return static_cast<int>(engine.scene().FindComponents<game::Ripple>().size()); }
    int Day() { return game::DayProgressManager::instance()->CurrentDayNo(); }
    // From the title to play, by a tap on the sea in the card's middle.
    void StartPlay() {
        Tap({engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.4f});
        ASSERT_FALSE(Title().Showing());
        Frame();
    }

    // Members are destroyed in reverse order: the engine first, then the window, and the directory
    // last, after everything that may keep a file in it.
    TempDirectory temp;
    app::Options options;
    engine::Window window;
    engine::Engine engine;
};

} // namespace

TEST_F(PlayerScreenTest, TheTitleCardsTapStartsTheDayWithoutARipple) {
    EXPECT_EQ(Day(), 0) << "the day waits for the tap";
    EXPECT_FALSE(Up("Canvas/Panel"));
    EXPECT_FALSE(Up("Canvas/PauseButton"));
    EXPECT_TRUE(Up("World/Character")) << "the sea lives under the card";
    const double before = engine::Time::time;
    Frame(30);
    EXPECT_GT(engine::Time::time, before);

    // The same point is tapped twice, so the card is the only thing that can make the difference
    // between no ripple and one.
    const Vec2 sea{engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.3f};
    Tap(sea);
    EXPECT_FALSE(Title().Showing());
    Frame(5);
    EXPECT_EQ(Day(), 1);
    EXPECT_TRUE(Up("Canvas/Panel"));
    EXPECT_TRUE(Up("Canvas/PauseButton"));
    EXPECT_EQ(Ripples(), 0) << "the title's tap raised a ripple";

    Tap(sea);
    Frame(5);
    EXPECT_EQ(Ripples(), 1) << "the next tap on the sea does";
}

TEST_F(PlayerScreenTest, PauseHoldsTimeAndEveryBodyStillAndResumeGoesOnWithoutAJump) {
    StartPlay();
    Frame(60);
    TapOn("Canvas/PauseButton");
    ASSERT_TRUE(Pause().IsPaused());
    EXPECT_TRUE(Up("Canvas/PausePopup/Card/Menu/Resume"));
    const double time = engine::Time::time;
    // The bodies and the time are compared exactly, without a tolerance: even one small physics
    // step during the 200 paused frames would show.
    const std::vector<app::BodyPosition> bodies = app::Bodies(engine.scene());
    ASSERT_FALSE(bodies.empty());
    Frame(200);
    EXPECT_EQ(engine::Time::time, time);
    EXPECT_EQ(app::Bodies(engine.scene()), bodies) << "something moved while paused";
    const engine::Vec2 sea{engine::Input::ScreenWidth() * 0.5f, engine::Input::ScreenHeight() * 0.1f};
    Tap(sea);
    EXPECT_EQ(Ripples(), 0) << "the popup takes the touch";

    TapOn("Canvas/PausePopup/Card/Menu/Resume");
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_FALSE(Up("Canvas/PausePopup"));
    // The tap on Resume has already run a frame, and this is the second. The clock may be only one
    // step further, so the frame that takes the tap adds no time and the paused frames are not
    // made up for.
    Frame();
    EXPECT_NEAR(engine::Time::time - time, engine::Engine::HeadlessFrame, 1e-6) << "one frame, no more";
    EXPECT_NE(app::Bodies(engine.scene()), bodies) << "the sea moves again";
}

TEST_F(PlayerScreenTest, GoingToTheBackgroundPausesSavesAndComesBackToThePopup) {
    StartPlay();
    ASSERT_EQ(Day(), 1);
    // A save that failed waits for the next chance.
    ASSERT_TRUE(testing_store::RefuseWrites(options.prefs, "GameData"));
    // Day 2 starts while writes to GameData are refused, so its save fails. Writes are allowed
    // again before the trip to the background, which leaves the pause as the occasion for the save
    // to get through.
    game::GameManager::instance()->NextDay();
    ASSERT_TRUE(testing_store::AllowWrites(options.prefs));
    // A second store on the same file shows what was really written, not what the game holds in
    // memory.
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(options.prefs));
    const std::string before = store.GetString("GameData", "");

    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    Frame();
    EXPECT_TRUE(window.InBackground());
    EXPECT_TRUE(Pause().IsPaused());
    EXPECT_NE(store.GetString("GameData", ""), before) << "day 2 was saved on the way out";
    const double time = engine::Time::time;

    // The return is queued before the wait, so that WaitInBackground has an event to find.
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(window.WaitInBackground());
    Frame(30);
    EXPECT_TRUE(Pause().IsPaused()) << "the player resumes";
    EXPECT_TRUE(Up("Canvas/PausePopup"));
    EXPECT_EQ(engine::Time::time, time);
    TapOn("Canvas/PausePopup/Card/Menu/Resume");
    EXPECT_FALSE(Pause().IsPaused());
}

TEST_F(PlayerScreenTest, ANewGameAsksFirstAndOnlyThenReplacesTheSavedDay) {
    StartPlay();
    game::GameManager::instance()->NextDay();
    ASSERT_EQ(Day(), 2);
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(options.prefs));
    // The stored text is compared whole, without reading the day from it: it must be the same
    // after No and different after Yes.
    const std::string day2 = store.GetString("GameData", "");

    TapOn("Canvas/PauseButton");
    TapOn("Canvas/PausePopup/Card/Menu/NewGame");
    EXPECT_TRUE(Up("Canvas/PausePopup/Card/Question/Yes"));
    EXPECT_FALSE(Up("Canvas/PausePopup/Card/Menu"));
    TapOn("Canvas/PausePopup/Card/Question/No");
    EXPECT_TRUE(Up("Canvas/PausePopup/Card/Menu/Resume")) << "back to the menu";
    EXPECT_EQ(Day(), 2);
    EXPECT_EQ(store.GetString("GameData", ""), day2);

    TapOn("Canvas/PausePopup/Card/Menu/NewGame");
    TapOn("Canvas/PausePopup/Card/Question/Yes");
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(Day(), 1);
    EXPECT_NE(store.GetString("GameData", ""), day2) << "day 1 saved over day 2";
    EXPECT_EQ(game::UserDataManager::instance()->GetUserData().currentStageNo, 1);
}

TEST_F(PlayerScreenTest, ThePausePopupIsDrawnOverPlayWithThePauseButtonInTheTopRightCorner) {
    std::string error;
    // The renderer loads its GL functions through the window, which SetUp has opened by now.
    std::unique_ptr<engine::GLRenderer> renderer = engine::GLRenderer::Create(&engine::Window::GetProcAddress, error);
    ASSERT_TRUE(renderer) << error;
    renderer->SetPresent(false);
    StartPlay();
    Frame(30);
    // Draws the scene as it stands, without running a frame, and reads the picture back. The PNG
    // is left in gtest's temporary directory for a person to look at.
    auto shoot = [&](const char* name) {
        renderer->Draw(engine.scene());
        engine::Screenshot shot;
        EXPECT_TRUE(renderer->ReadPixels(shot));
        std::string error;
        EXPECT_TRUE(shot.SavePng(::testing::TempDir() + "/driftaway-" + name + ".png", error)) << error;
        return shot;
    };
    // The colour at a point given in pixels from the top-left.
    auto at = [](const engine::Screenshot& shot, int x, int y) {
        // Rows follow each other from the top, four bytes to a pixel: in a picture 540 wide, (10,
        // 2) starts at byte (2 * 540 + 10) * 4 = 4360. The point has to lie inside the picture.
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const engine::Rect button = engine.scene().Find("Canvas/PauseButton")->GetComponent<engine::UIRect>()->ScreenRect();
    const engine::Screenshot playing = shoot("playing");
    const int w = playing.width, h = playing.height;
    EXPECT_GT(button.x, w * 0.8f) << "on the right";
    EXPECT_GT(button.y, h * 0.85f) << "at the top";
    // One of its two white bars.
    const std::array<int, 3> bar = at(playing, static_cast<int>(button.x + button.width * 0.5f - 8),
                                      static_cast<int>(h - (button.y + button.height * 0.5f)));
    // The point is 8 pixels left of the button's centre, because the centre itself falls in the
    // gap between the bars. Pure white would add up to 765; 690 leaves room for blending.
    EXPECT_GT(bar[0] + bar[1] + bar[2], 3 * 230);

    TapOn("Canvas/PauseButton");
    const engine::Screenshot paused = shoot("pause-popup");
    EXPECT_FALSE(Up("Canvas/PausePopup/Card/Menu/Vibration")) << "a desktop has no motor to switch";
    const engine::Rect cardRect =
        engine.scene().Find("Canvas/PausePopup/Card")->GetComponent<engine::UIRect>()->ScreenRect();
    const engine::Rect last =
        engine.scene().Find("Canvas/PausePopup/Card/Menu/NewGame")->GetComponent<engine::UIRect>()->ScreenRect();
    // A rectangle's y is its bottom edge, so the difference is the space left under the last
    // button.
    EXPECT_GT(last.y, cardRect.y) << "the card holds its last button";
    EXPECT_LT(last.y - cardRect.y, cardRect.height * 0.2f) << "and ends soon below it";
    // The card is cream left of its buttons in the middle of the screen, the sea around it dimmed.
    const std::array<int, 3> card = at(paused, w / 2 - w / 3, h / 2);
    EXPECT_NEAR(card[0], 0xff, 12);
    EXPECT_NEAR(card[1], 0xf6, 12);
    EXPECT_NEAR(card[2], 0xe0, 12);
    // Both colours come from the same point, 20 pixels above the bottom edge and clear of the
    // card, so only the dimming should tell them apart.
    const std::array<int, 3> before = at(playing, w / 2, h - 20), dimmed = at(paused, w / 2, h - 20);
    EXPECT_LT(dimmed[0] + dimmed[1] + dimmed[2], before[0] + before[1] + before[2]);
    TapOn("Canvas/PausePopup/Card/Menu/NewGame");
    // No pixel is checked here; the call still fails if the picture cannot be read back or saved.
    shoot("pause-question");
}

TEST_F(PlayerScreenTest, AQuickTapOnNextDayStartsTheNextDay) {
    StartPlay();
    // The result popup is raised directly, without playing through the day's steps.
    game::GameManager::instance()->Result();
    Frame();
    TapOn("Canvas/ResultPopup/Card/Next"); // press and release before one frame
    Frame();
    EXPECT_EQ(Day(), 2);
    EXPECT_FALSE(Up("Canvas/ResultPopup"));
}
