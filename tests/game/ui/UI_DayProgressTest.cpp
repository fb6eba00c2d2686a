/*
 * Follows the day panel through its two SetProgress calls: with a list of steps it lays out a new
 * day, and with a single index it moves on to that step. The tests read the slots' icons, counts,
 * lines and check marks through the item getters after each call. Later tests cover the count's
 * pop animation and the slot positions that flying objects aim at. The last one needs no scene and
 * asks ResourcesManager for the icon of each kind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ui/ResourcesManager.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/ExpectNear.h"

using namespace game;
using uifixture::json;

namespace {

// The kind travels as a plain int beside its count, hence the cast.
DayProgressData Step(ActionType action, ObjectType kind, int count) {
    return {action, {static_cast<int>(kind), count}};
}

// Day 1 of the shipped table: a lifesaver, five logs, a raft ride.
const std::vector<DayProgressData> Day1 = {Step(ActionType::Picking, ObjectType::Lifesaver, 1),
                                           Step(ActionType::Picking, ObjectType::Log, 5),
                                           Step(ActionType::Riding, ObjectType::Raft, 0)};

class UI_DayProgressTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Five slots, two more than the steps of Day1, so that unused slots can be checked as
        // well.
        Load(json::array({uifixture::Panel(5)}));
    }
    UI_DayProgress& Panel() { return Get<UI_DayProgress>("Canvas/Panel"); }
    UI_DayProgressItem& Slot(int i) { return *Panel().Item(i); }
    std::string Count(int i) { return Slot(i).ProgressText()->GetText(); }
    // A missing sprite becomes the text "none", so a failed comparison prints something readable
    // and no null is followed.
    std::string Icon(int i) {
        const engine::Sprite* sprite = Slot(i).ProgressImage()->GetSprite();
        return sprite ? sprite->name : "none";
    }
};

} // namespace

TEST_F(UI_DayProgressTest, ADayOfThreeStepsFillsThreeOfFiveSlots) {
    Panel().SetProgress(1, Day1);
    EXPECT_EQ(Get<engine::Text>("Canvas/Panel/DayCount").GetText(), "DAY 1");
    // Slots 0 to 2 carry the steps, and 3 and 4 must be switched off.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(i).sceneObject().ActiveSelf(), i < 3) << "slot " << i;
    EXPECT_TRUE(Slot(0).ProgressNext()->ActiveSelf());
    EXPECT_TRUE(Slot(1).ProgressNext()->ActiveSelf());
    EXPECT_FALSE(Slot(2).ProgressNext()->ActiveSelf()) << "the last step leads nowhere";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).CheckObject()->ActiveSelf());

    EXPECT_EQ(Icon(1), "Log");
    EXPECT_EQ(Count(0), "1");
    EXPECT_EQ(Count(1), "5");
    EXPECT_TRUE(Slot(1).TextObject()->ActiveSelf());
    EXPECT_EQ(Icon(2), "Raft") << "a ride shows its icon";
    EXPECT_FALSE(Slot(2).TextObject()->ActiveSelf()) << "and no count";
}

TEST_F(UI_DayProgressTest, ANewDayReplacesTheSlotsOfTheLastOne) {
    Panel().SetProgress(1, Day1);
    // Moves to the last step, which checks off slots 0 and 1 and hides their counts. The day set
    // below has to undo both.
    Panel().SetProgress(2);
    const std::vector<DayProgressData> day2 = {Step(ActionType::Landing, ObjectType::Island, 0),
                                               Step(ActionType::Shaking, ObjectType::Tree, 1)};
    Panel().SetProgress(12, day2);
    EXPECT_EQ(Get<engine::Text>("Canvas/Panel/DayCount").GetText(), "DAY 12");
    EXPECT_FALSE(Slot(0).CheckObject()->ActiveSelf());
    EXPECT_FALSE(Slot(1).ProgressNext()->ActiveSelf());
    EXPECT_FALSE(Slot(2).sceneObject().ActiveSelf());
    EXPECT_EQ(Icon(0), "Island");
    EXPECT_TRUE(Slot(1).TextObject()->ActiveSelf()) << "shown again after the last day hid it";
}

TEST_F(UI_DayProgressTest, AStepMarksTheStepsBeforeItDoneAndHidesTheirCounts) {
    Panel().SetProgress(1, Day1);
    // The index counts from zero, so step 2 is the raft ride and slots 0 and 1 lie behind it.
    Panel().SetProgress(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Slot(i).CheckObject()->ActiveSelf()) << "slot " << i;
        EXPECT_FALSE(Slot(i).TextObject()->ActiveSelf()) << "slot " << i;
    }
    EXPECT_FALSE(Slot(2).CheckObject()->ActiveSelf());
    // The ride's count text is filled in although its object is hidden, so the text alone does not
    // tell whether a count shows.
    EXPECT_EQ(Count(2), "0");
}

TEST_F(UI_DayProgressTest, ACountAboveZeroPopsAndZeroShowsQuietly) {
    Panel().SetProgress(1, Day1);
    Frames(30); // the pops of the day's start have ended
    engine::Animation& pop = Get<engine::Animation>("Canvas/Panel/Slot1/Count");
    ASSERT_FALSE(pop.IsPlaying());
    Panel().SetProgressCount(1, 4);
    EXPECT_EQ(Count(1), "4");
    EXPECT_TRUE(pop.IsPlaying());
    // Lets the pop run out; otherwise the animation could still be playing from the 4 when the
    // zero is checked.
    Frames(30);
    Panel().SetProgressCount(1, 0);
    EXPECT_EQ(Count(1), "0");
    EXPECT_FALSE(pop.IsPlaying());
}

TEST_F(UI_DayProgressTest, ASlotsPositionIsItsPlaceOnTheCanvas) {
    Panel().SetProgress(1, Day1);
    // Day1 leaves slot 3 switched off, yet its position must still be right.
    const engine::UIRect& rect = Get<engine::UIRect>("Canvas/Panel/Slot3");
    ExpectNear(Panel().GetPosition(3), rect.transform().Position());
    const Vec3 first = Panel().GetPosition(0), second = Panel().GetPosition(1);
    EXPECT_GT(second.x, first.x) << "left to right";
    EXPECT_NEAR(second.y, first.y, 1e-4f);

    // The canvas stands before the UI camera; between two drawings the slot follows it.
    const Vec3 before = Panel().GetPosition(3);
    // Raises the camera from -500 to -400 with no frame in between. GetPosition must therefore
    // bring the canvas up to date itself, and the slot rises by the same 100.
    scene.Find("UI Camera")->transform().SetPosition({0, -400, 0});
    ExpectNear(Panel().GetPosition(3), before + Vec3{0, 100, 0});
}

TEST(ResourcesManagerTest, EveryKindHasItsOwnIconByItsName) {
    engine::Engine engine;
    for (ObjectType kind :
         {ObjectType::Log, ObjectType::Lifesaver, ObjectType::Raft, ObjectType::Bottle, ObjectType::Box,
          ObjectType::Oil, ObjectType::Tire, ObjectType::Coconut, ObjectType::Island, ObjectType::Tree}) {
        const auto sprite = ResourcesManager::instance()->GetObjectSprite(kind);
        // ASSERT, because the next line reads through the sprite and must not run without one.
        ASSERT_TRUE(sprite) << engine::EnumName(kind);
        EXPECT_EQ(sprite->name, engine::EnumName(kind));
    }
    engine::Log::Capture log;
    EXPECT_FALSE(ResourcesManager::instance()->GetObjectSprite(ObjectType::None)) << "no picture: none";
}
