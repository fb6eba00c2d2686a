/*
 * Checks the player that plays the game by itself from what its screen shows. A PlayerView is a
 * snapshot of one screen: hand-built ones go to app::Decide, which answers with a single finger
 * move, or to app::LookAhead, which answers with the view some frames on. The last test takes its
 * views from the shipped scene through app::LookAtScreen instead, changing the game between looks.
 * A view does not follow the scene, so a change to the game shows only in a fresh look.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ShippedSceneFixture.h"
#include "game/core/GameManager.h"
#include "game/days/DayProgressManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_TouchBubble.h"
#include "game/world/FlowObject.h"

using app::FingerMove;
using app::PlayerView;
using app::SeenStep;
using app::Vec2;
using game::ObjectType;

namespace {

// A phone screen with the castaway in its middle and the day asking for `kind`.
PlayerView Screen(ObjectType kind) {
    // The Lifesaver step is done and the other two are open, so the step in hand is `kind`; a test
    // that also marks steps[1] done moves the day on to the Raft. Things, buttons, bubble, raft
    // and arrow are left unset for each test to add.
    PlayerView view;
    view.screenSize = {540.0f, 960.0f};
    view.castaway = Vec2{270.0f, 480.0f};
    view.day = 1;
    view.steps = {SeenStep{ObjectType::Lifesaver, std::nullopt, true}, SeenStep{kind, 3, false},
                  SeenStep{ObjectType::Raft, 1, false}};
    return view;
}

// One screen and the move expected for it. For a Drag, `at` is where the finger goes down. A Wait
// has no place, so its `at` stays empty and is not compared.
struct Case {
    const char* what;
    PlayerView view;
    FingerMove::Kind kind;
    Vec2 at;
};

} // namespace

// The expected taps lie on the line through the castaway and its goal: 100 pixels past the thing
// to be fetched, or 100 pixels behind the castaway when it is the castaway that has to get
// somewhere.
TEST(AutoplayDecide, TouchesWhereThePlayerWould) {
    PlayerView logs = Screen(ObjectType::Log);
    // The logs are 130 and 320 pixels from the castaway, so the spot is past the first: 400 + 100
    // = 500. The bottle is nearer still, at 30, but is not the kind the step asks for.
    logs.things = {{ObjectType::Bottle, {300.0f, 480.0f}},
                   {ObjectType::Log, {400.0f, 480.0f}},
                   {ObjectType::Log, {270.0f, 800.0f}}};
    // Here the spot would be at 500 + 100 = 600, outside the 540-wide screen, so the answer is to
    // wait.
    PlayerView farSideOffScreen = Screen(ObjectType::Log);
    farSideOffScreen.things = {{ObjectType::Log, {500.0f, 480.0f}}};
    // The raft has a field of its own in the view and is not among the things. It lies at a
    // greater y than the castaway, so the spot is on the other side: 480 - 100 = 380.
    PlayerView raft = Screen(ObjectType::Raft);
    raft.steps[1].done = true;
    raft.raft = Vec2{270.0f, 800.0f};
    // The island's y of 2000 is outside the 960-high screen, which leaves the arrow to tell the
    // way. It points along +x, so the drag runs at x = 270 - 100 = 170, from y = 360 to y = 600.
    PlayerView islandAway = Screen(ObjectType::Island);
    islandAway.arrow = Vec2{1.0f, 0.0f};
    islandAway.things = {{ObjectType::Island, {270.0f, 2000.0f}}};
    // The arrow is still set, but the island at y = 100 is now on the screen and decides: 480 +
    // 100 = 580.
    PlayerView islandSeen = islandAway;
    islandSeen.things = {{ObjectType::Island, {270.0f, 100.0f}}};
    // The log is 10 pixels from the bubble and the tree about 60, so a hold that simply took the
    // nearest thing would land on the log.
    PlayerView bubble = Screen(ObjectType::Tree);
    bubble.touchBubble = Vec2{200.0f, 300.0f};
    bubble.things = {{ObjectType::Log, {200.0f, 310.0f}},
                     {ObjectType::Tree, {205.0f, 360.0f}},
                     {ObjectType::Coconut, {240.0f, 450.0f}}};
    // All that called for the hold is still in this view, so a Tap shows that the button goes
    // before it.
    PlayerView popup = bubble;
    popup.buttons = {Vec2{270.0f, 400.0f}};
    PlayerView tree = Screen(ObjectType::Tree);
    PlayerView allDone = Screen(ObjectType::Log);
    for (SeenStep& step : allDone.steps) step.done = true;

    const Case cases[] = {
        {"beyond the nearest log, away from the castaway", logs, FingerMove::Kind::Tap, {500.0f, 480.0f}},
        {"not when that spot is off the screen", farSideOffScreen, FingerMove::Kind::Wait, {}},
        {"behind the castaway, away from the raft", raft, FingerMove::Kind::Tap, {270.0f, 380.0f}},
        {"across behind the castaway, against the arrow", islandAway, FingerMove::Kind::Drag, {170.0f, 360.0f}},
        {"behind the castaway, away from the island in sight", islandSeen, FingerMove::Kind::Tap, {270.0f, 580.0f}},
        {"a hold on the tree under the bubble", bubble, FingerMove::Kind::Hold, {205.0f, 360.0f}},
        {"the popup's button first", popup, FingerMove::Kind::Tap, {270.0f, 400.0f}},
        {"nothing while the castaway walks to the tree", tree, FingerMove::Kind::Wait, {}},
        {"nothing once the day's steps are done", allDone, FingerMove::Kind::Wait, {}},
    };
    for (const Case& c : cases) {
        const FingerMove move = app::Decide(c.view, app::PlayerHabits{});
        EXPECT_EQ(move.kind, c.kind) << c.what;
        if (move.kind == c.kind && c.kind != FingerMove::Kind::Wait) {
            EXPECT_NEAR(move.at.x, c.at.x, 0.01f) << c.what;
            EXPECT_NEAR(move.at.y, c.at.y, 0.01f) << c.what;
        }
        // The end mirrors the start across the castaway's y, 480 * 2 - 360 = 600, at the same x.
        // This fits an arrow along x only; a case with a slanting arrow would need an end point of
        // its own.
        if (move.kind == FingerMove::Kind::Drag) {
            EXPECT_NEAR(move.to.x, c.at.x, 0.01f) << c.what << ": the drag stays behind the castaway";
            EXPECT_NEAR(move.to.y, c.view.castaway->y * 2.0f - c.at.y, 0.01f) << c.what << ": and crosses it";
        }
    }
}

// The last argument tells Decide that the castaway is getting no nearer. The tap then goes between
// the castaway at 480 and the raft at 600, and not behind the castaway at 380 as in the raft case
// above.
TEST(AutoplayDecide, ClearsTheWayWhenTheCastawayComesNoNearer) {
    PlayerView raft = Screen(ObjectType::Raft);
    raft.steps[1].done = true;
    raft.raft = Vec2{270.0f, 600.0f};
    ASSERT_TRUE(app::PlaceToReach(raft));
    const FingerMove move = app::Decide(raft, app::PlayerHabits{}, true);
    EXPECT_EQ(move.kind, FingerMove::Kind::Tap);
    EXPECT_NEAR(move.at.x, 270.0f, 0.01f);
    EXPECT_NEAR(move.at.y, 540.0f, 0.01f) << "between the castaway and the raft, where a log may be wedged";
}

// What moves is aimed at where it will be: as far on again as it came since the frame
// before; what came into sight, jumped (another thing of its kind) or stood still stays.
TEST(AutoplayLookAhead, PutsWhatMovesWhereItWillBeAFrameOn) {
    PlayerView before = Screen(ObjectType::Log);
    before.things = {{ObjectType::Log, {100.0f, 100.0f}},
                     {ObjectType::Log, {400.0f, 400.0f}},
                     {ObjectType::Bottle, {206.0f, 300.0f}},
                     {ObjectType::Tire, {100.0f, 700.0f}}};
    before.raft = Vec2{300.0f, 800.0f};
    PlayerView now = before;
    now.castaway = Vec2{280.0f, 480.0f};
    now.things = {{ObjectType::Log, {110.0f, 95.0f}},     // the first log, moving
                  {ObjectType::Log, {400.0f, 400.0f}},    // the second, still
                  {ObjectType::Log, {200.0f, 300.0f}},    // a new log beside where the bottle was
                  {ObjectType::Tire, {100.0f, 900.0f}},   // too far from the tire before to be it
                  {ObjectType::Coconut, {50.0f, 50.0f}}}; // nothing of its kind before
    // One frame on, with 50 pixels as the furthest a thing may have come and still be the same
    // one. The first log came by (10, -5), so it goes on to (120, 90). The new log is over 220
    // pixels from either old log and the tire is 200 from the old one, so both stay put.
    const PlayerView ahead = app::LookAhead(now, before, 1.0f, 50.0f);
    struct Expected {
        const char* what;
        Vec2 at;
    };
    const Expected expected[] = {{"the moving log", {120.0f, 90.0f}},
                                 {"the log standing still", {400.0f, 400.0f}},
                                 {"the new log, taken for neither the bottle nor the nearest log", {200.0f, 300.0f}},
                                 {"a jump beyond reach", {100.0f, 900.0f}},
                                 {"the coconut just come into sight", {50.0f, 50.0f}}};
    // The places are compared by index, so the answer has to keep the number and order of
    // now.things.
    ASSERT_EQ(ahead.things.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ahead.things[i].kind, now.things[i].kind) << expected[i].what;
        EXPECT_NEAR(ahead.things[i].at.x, expected[i].at.x, 0.01f) << expected[i].what;
        EXPECT_NEAR(ahead.things[i].at.y, expected[i].at.y, 0.01f) << expected[i].what;
    }
    ASSERT_TRUE(ahead.castaway && ahead.raft);
    EXPECT_NEAR(ahead.castaway->x, 290.0f, 0.01f) << "the castaway moves on too";
    EXPECT_NEAR(ahead.raft->x, 300.0f, 0.01f);
    const PlayerView twoAhead = app::LookAhead(now, before, 2.0f, 50.0f);
    EXPECT_NEAR(twoAhead.things[0].at.x, 130.0f, 0.01f) << "two frames on, twice as far";
}

namespace {
class PlayerViewTest : public ShippedSceneFixture {};
} // namespace

TEST_F(PlayerViewTest, ReadsThePanelTheCastawayAndThePopupOffTheScreen) {
    PlayerView view = app::LookAtScreen(scene);
    EXPECT_EQ(view.day, 1);
    ASSERT_EQ(view.steps.size(), 3u) << "the day's three slots; the two spare ones are hidden";
    EXPECT_EQ(view.steps[0].kind, ObjectType::Lifesaver);
    EXPECT_EQ(view.steps[0].count, 1);
    EXPECT_EQ(view.steps[1].kind, ObjectType::Log);
    EXPECT_EQ(view.steps[1].count, 5);
    EXPECT_EQ(view.steps[2].kind, ObjectType::Raft);
    ASSERT_NE(view.CurrentStep(), nullptr);
    EXPECT_EQ(view.CurrentStep()->kind, ObjectType::Lifesaver);
    ASSERT_TRUE(view.castaway);
    EXPECT_TRUE(view.OnScreen(*view.castaway));
    EXPECT_FALSE(view.raft) << "the raft is not out on day 1's first step";
    EXPECT_FALSE(view.touchBubble);
    EXPECT_TRUE(view.buttons.empty());

    // A floating object that can no longer be collected is gone from what the player looks at.
    const std::vector<game::FlowObject*> floating = scene.FindComponents<game::FlowObject>();
    ASSERT_FALSE(floating.empty());
    const ObjectType kind = floating.front()->ObjectType();
    const auto seen = [&](const PlayerView& v) {
        return std::count_if(v.things.begin(), v.things.end(), [&](const app::SeenThing& t) { return t.kind == kind; });
    };
    // The count must fall by exactly one: the others of the same kind stay in view. No frame runs
    // between DisableGet and the look.
    const auto before = seen(view);
    floating.front()->DisableGet();
    EXPECT_EQ(seen(app::LookAtScreen(scene)), before - 1);

    // A touch bubble stands over the foot of its target, here the castaway's body.
    game::UIManager::instance()->UI_TouchBubble()->SetTarget(&castaway->transform(), 1.0f, {}, {}, {});
    // The frame lets the bubble move to its new target before the screen is read.
    Frames(1);
    view = app::LookAtScreen(scene);
    ASSERT_TRUE(view.touchBubble);
    const engine::Vec3 foot = engine::Camera::Main()->WorldToScreenPoint(castaway->transform().Position());
    EXPECT_NEAR(view.touchBubble->x, foot.x, 1.0f);
    EXPECT_NEAR(view.touchBubble->y, foot.y, 1.0f);

    game::DayProgressManager::instance()->NextProgress();
    view = app::LookAtScreen(scene);
    ASSERT_EQ(view.steps.size(), 3u);
    EXPECT_TRUE(view.steps[0].done);
    EXPECT_EQ(view.CurrentStep()->kind, ObjectType::Log);

    game::GameManager::instance()->Result();
    Frames(1);
    view = app::LookAtScreen(scene);
    EXPECT_TRUE(view.steps.empty()) << "the panel is hidden behind the result popup";
    ASSERT_EQ(view.buttons.size(), 1u);
    EXPECT_TRUE(view.OnScreen(view.buttons[0]));
}
