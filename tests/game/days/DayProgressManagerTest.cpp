/*
 * Checks how day progress moves through the three actions of a table row: which reports count
 * towards the current step, when a step completes, and what the day script and the "StageRecord"
 * events get from it. The first tests use small tables and RecordingDay scripts, so a call into
 * the manager can be followed in what a script heard and in the events file. The last test runs in
 * the shipped scene and compares the moment the script is told a step with the state of the panel
 * and the records. The manager is a singleton, so the day list has to be read into it before a day
 * starts.
 */
#include <gtest/gtest.h>

#include "DayFixture.h"
#include "game/ShippedSceneFixture.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_DayProgress.h"
#include "game/ui/UI_DayProgressItem.h"

using namespace game;

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;
using Heard = std::vector<std::string>;

// Day 1: three logs, a bottle (count 0), a ride on the raft. Day 2: the island, the
// tree, three coconuts.
const char* TwoDays = "1,0,0,3,0,3,0,1,2,1\n"
                      "2,2,8,1,3,9,1,4,7,3\n";

class DayProgressManagerTest : public DayFixture {
protected:
    DayProgressManager& progress = *DayProgressManager::instance();
};

} // namespace

TEST_F(DayProgressManagerTest, ADayPlayedThroughTellsItsScriptAndRecordsEachStep) {
    UseTable(TwoDays);
    // Days count from 1 and scripts from 0, so day 1 reports to scripts[0].
    progress.SetDay(1);
    EXPECT_EQ(scripts[0]->heard, (Heard{"step 0"})) << "the first day ends nothing";
    EXPECT_TRUE(progress.IsPickItem(ObjectType::Log));
    EXPECT_FALSE(progress.IsPickItem(ObjectType::Bottle));

    // The bottle belongs to the second step, so it adds nothing during the first. Three logs are
    // needed, and the third both moves the step to 1 and puts the count back to 0.
    progress.PickItem(ObjectType::Bottle);
    EXPECT_EQ(progress.CurrentGetCount(), 0) << "a bottle is not asked for";
    progress.PickItem(ObjectType::Log);
    progress.PickItem(ObjectType::Log);
    EXPECT_EQ(progress.CurrentGetCount(), 2);
    EXPECT_EQ(progress.CurrentDayProgressNo(), 0);
    progress.PickItem(ObjectType::Log);
    EXPECT_EQ(progress.CurrentDayProgressNo(), 1);
    EXPECT_EQ(progress.CurrentGetCount(), 0);

    progress.PickItem(ObjectType::Bottle); // a count of 0 completes at the first item
    EXPECT_EQ(progress.CurrentDayProgressNo(), 2);
    // Action and object must both match the step. It asks for a ride on the raft, so landing on
    // the raft and riding the lifesaver each answer false and leave the step at 2.
    EXPECT_FALSE(progress.LandItem(ObjectType::Raft)) << "a ride, not a landing";
    EXPECT_FALSE(progress.RideItem(ObjectType::Lifesaver)) << "another kind";
    EXPECT_EQ(progress.CurrentDayProgressNo(), 2);
    EXPECT_TRUE(progress.RideItem(ObjectType::Raft));
    EXPECT_EQ(progress.CurrentDayProgressNo(), 3);
    EXPECT_EQ(progress.CurrentProgressData().ActionType, ActionType::Riding) << "the last step's record stays";
    EXPECT_EQ(scripts[0]->heard, (Heard{"step 0", "step 1", "step 2", "step 3"}));

    progress.SetDay(2);
    EXPECT_EQ(scripts[0]->heard.back(), "end");
    EXPECT_EQ(scripts[1]->heard, (Heard{"step 0"}));
    EXPECT_EQ(progress.CurrentProgressData().ActionType, ActionType::Landing);
    // SetDay writes the record of step 0 and each completed step adds one: four for day 1, then
    // one for day 2, which has only begun.
    EXPECT_EQ(StageRecords(), (Records{{"1", "0"}, {"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "0"}}));
}

TEST_F(DayProgressManagerTest, AFinishedDayCountsAndCompletesNothingMore) {
    // The last step a ride, then a day whose last step is a pick-up.
    UseTable("1,0,0,0,0,3,0,1,2,1\n"
             "2,0,0,0,0,3,0,0,0,2\n");
    // A count of 0 completes at the first matching item, so one log and one bottle are enough to
    // reach the third step.
    progress.SetDay(1);
    progress.PickItem(ObjectType::Log);
    progress.PickItem(ObjectType::Bottle);
    ASSERT_TRUE(progress.RideItem(ObjectType::Raft));
    EXPECT_FALSE(progress.RideItem(ObjectType::Raft)) << "the raft touched again";
    EXPECT_EQ(progress.CurrentDayProgressNo(), 3);
    EXPECT_EQ(scripts[0]->heard.back(), "step 3");

    progress.SetDay(2);
    progress.PickItem(ObjectType::Log);
    progress.PickItem(ObjectType::Bottle);
    // Day 2's third step asks for two logs, so these two finish the day and the log after them
    // finds no step to count for.
    progress.PickItem(ObjectType::Log);
    progress.PickItem(ObjectType::Log);
    ASSERT_EQ(progress.CurrentDayProgressNo(), 3);
    EXPECT_FALSE(progress.IsPickItem(ObjectType::Log));
    progress.PickItem(ObjectType::Log);
    EXPECT_EQ(progress.CurrentGetCount(), 0);
    EXPECT_EQ(StageRecords().size(), 8u) << "steps 0 to 3 of each day, no step 4";
}

TEST_F(DayProgressManagerTest, OnlyTheCoconutThatFinishesTheMealAnswersTrue) {
    UseTable(TwoDays);
    progress.SetDay(2);
    EXPECT_FALSE(progress.EatItem(ObjectType::Coconut)) << "the landing comes first";
    EXPECT_TRUE(progress.LandItem(ObjectType::Island));
    // Moves from step 1 to step 2, where the meal begins, without any item being reported.
    progress.NextProgress(); // the day's script shakes the tree itself
    EXPECT_FALSE(progress.EatItem(ObjectType::Log));
    // The meal asks for three. The first two coconuts only raise the count and answer false; the
    // third completes the step and answers true, so a caller can tell the last one from the
    // others.
    EXPECT_FALSE(progress.EatItem(ObjectType::Coconut));
    EXPECT_FALSE(progress.EatItem(ObjectType::Coconut));
    EXPECT_EQ(progress.CurrentGetCount(), 2);
    EXPECT_TRUE(progress.EatItem(ObjectType::Coconut));
    EXPECT_EQ(progress.CurrentDayProgressNo(), 3);
    EXPECT_FALSE(progress.EatItem(ObjectType::Coconut)) << "the meal is over";
}

TEST_F(DayProgressManagerTest, StartingTheSameDayAgainEndsItFirst) {
    UseTable("1,0,0,3,0,3,0,1,2,1\n");
    progress.SetDay(1);
    progress.PickItem(ObjectType::Log);
    progress.SetDay(1);
    // The second "step 0" comes after "end", and the log counted before the restart is gone. The
    // records show two starts and nothing in between, since one log of three completes no step.
    EXPECT_EQ(scripts[0]->heard, (Heard{"step 0", "end", "step 0"}));
    EXPECT_EQ(progress.CurrentGetCount(), 0);
    EXPECT_EQ(StageRecords(), (Records{{"1", "0"}, {"1", "0"}}));
}

TEST_F(DayProgressManagerTest, BeforeTheFirstDayNothingIsAsked) {
    UseTable(TwoDays);
    EXPECT_FALSE(progress.IsPickItem(ObjectType::Log));
    progress.PickItem(ObjectType::Log);
    EXPECT_EQ(progress.CurrentGetCount(), 0);
    EXPECT_TRUE(StageRecords().empty());
}

namespace {

// A day script that writes down, as it is told a step, what the panel and the records
// show at that moment.
class WatchingDay : public game::Day {
public:
    // Calling an empty std::function throws, so a step told before look is assigned is passed
    // over.
    void SetDayProgress(int step) override {
        if (look) seen.push_back(look(step));
    }
    std::function<std::string(int)> look;
    std::vector<std::string> seen;
};

// In the shipped scene, with its panel and records, day 1's script replaced by a watching one.
class DayProgressManagerInTheGameTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        watching = &scene.CreateObject("WatchingDay").AddComponent<WatchingDay>();
        engine::LoadContext context;
        context.findObject = [this](std::string_view path) { return scene.Find(path); };
        // Day 1 goes to the watching script, while day 2 keeps the scene's own object.
        engine::TypeRegistry::Get().Find<DayProgressManager>()->FindField("days")->read(
            progress, nlohmann::json::array({"WatchingDay", "Days/Day_2"}), context);
        context.RunDeferred();
        watching->look = [this](int step) { return Look(step); };
    }
    // The step's slot before it ticked or not, and how many records there are.
    std::string Look(int step) const {
        // Step 0 has no slot before it; the null check below reports that as "not ticked".
        const UI_DayProgressItem* before = UIManager::instance()->UI_DayProgress()->Item(step - 1);
        const bool ticked = before && before->CheckObject()->ActiveSelf();
        return "step " + std::to_string(step) + (ticked ? ", ticked" : ", not ticked") + ", " +
               std::to_string(ReadStageRecords(eventsFile).size()) + " records";
    }

    DayProgressManager& progress = *DayProgressManager::instance();
    WatchingDay* watching = nullptr;
};

} // namespace

// The script stages a step first, then the panel shows it, then its record is written.
TEST_F(DayProgressManagerInTheGameTest, TheScriptHearsOfAStepBeforeThePanelAndTheRecord) {
    progress.SetDay(1);
    // Taken after SetDay, so the record of step 0 is already in it. If it is 5, the script saw 4,
    // 5 and 6 records at its three steps, and 7 stand at the end.
    const size_t records = ReadStageRecords(eventsFile).size();
    progress.NextProgress();
    progress.NextProgress();
    EXPECT_EQ(watching->seen, (std::vector<std::string>{
                                  "step 0, not ticked, " + std::to_string(records - 1) + " records",
                                  "step 1, not ticked, " + std::to_string(records) + " records",
                                  "step 2, not ticked, " + std::to_string(records + 1) + " records",
                              }));
    // Asked again once the call is over, the same step has its slot ticked and its record written,
    // so the earlier answers come from the order of the calls.
    EXPECT_EQ(Look(2), "step 2, ticked, " + std::to_string(records + 2) + " records");
}
