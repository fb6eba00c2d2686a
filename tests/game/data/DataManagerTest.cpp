/*
 * Builds the day table from CSV texts and checks what the data manager then holds or why it
 * refuses. Each text goes through the CSV reader into BuildDayTable, which returns nothing on
 * success and a reason otherwise. The table lives in the manager's single instance, so a test
 * reads back what its last successful build left there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/data/DataManager.h"

using namespace game;

namespace {

// A day number, then three steps of one action and two references each. The rows below follow this
// order, so 2,2,8,1,... is day 2 whose first step is action 2 with references 8 and 1.
const std::string Header = "No,Action01,Ref11,Ref12,Action02,Ref21,Ref22,Action03,Ref31,Ref32\n";

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameComponents(); }
    std::optional<std::string> Build(const std::string& csv) {
        return DataManager::instance()->BuildDayTable(CSVReader::ParseData(csv));
    }
    engine::Engine engine;
};

} // namespace

// Days are counted from 1 but steps and references from 0: DayProgressDatas[2] of day 2 is read
// from 4,7,3, so its Reference[1] is 3.
TEST_F(DataManagerTest, RowsBecomeDaysOfThreeSteps) {
    ASSERT_EQ(Build(Header + "1,0,1,1,0,0,5,1,2,1\n2,2,8,1,3,9,1,4,7,3\n"), std::nullopt);
    DataManager& data = *DataManager::instance();
    EXPECT_EQ(data.MaxDayCount(), 2);
    const DayData& day2 = data.GetDayData(2);
    EXPECT_EQ(day2.DayProgressDatas[0].ActionType, ActionType::Landing);
    EXPECT_EQ(day2.DayProgressDatas[0].Reference[0], static_cast<int>(ObjectType::Island));
    EXPECT_EQ(day2.DayProgressDatas[2].ActionType, ActionType::Eating);
    EXPECT_EQ(day2.DayProgressDatas[2].Reference[1], 3);
}

// Columns are found by name. The text in Note does no harm because only the table's own columns
// have to be integers.
TEST_F(DataManagerTest, ColumnsMayStandInAnyOrderAmongOthers) {
    const std::string csv = "Note,Ref32,Ref31,Action03,Ref22,Ref21,Action02,Ref12,Ref11,Action01,No\n"
                            "hello,1,2,1,5,0,0,1,1,0,1\n";
    ASSERT_EQ(Build(csv), std::nullopt);
    EXPECT_EQ(DataManager::instance()->GetDayData(1).DayProgressDatas[1].Reference[1], 5);
}

// A repeated day does not fail the build: the error is logged, Ref12 stays 7 from the first row,
// and the 9 is dropped.
TEST_F(DataManagerTest, ARepeatedDayKeepsTheFirstRowAndLogsOnce) {
    engine::Log::Capture log;
    ASSERT_EQ(Build(Header + "1,0,1,1,0,0,5,1,2,1\n2,0,3,7,0,0,5,1,2,1\n2,0,4,9,0,0,5,1,2,1\n"), std::nullopt);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("Already contains day number : 2"));
    EXPECT_EQ(DataManager::instance()->GetDayData(2).DayProgressDatas[0].Reference[1], 7);
    EXPECT_EQ(DataManager::instance()->MaxDayCount(), 2);
}

TEST_F(DataManagerTest, ASecondTableReplacesTheFirstOneWhole) {
    // Day 2 exists only in this first table; if it were left over, the count below would stay 2.
    ASSERT_EQ(Build(Header + "1,0,1,1,0,0,5,1,2,1\n2,2,8,1,3,9,1,4,7,3\n"), std::nullopt);
    ASSERT_EQ(Build(Header + "1,0,1,1,0,0,5,1,2,1\n"), std::nullopt);
    EXPECT_EQ(DataManager::instance()->MaxDayCount(), 1);
}

// The reader makes 3.0 a float cell, and it passes because its value is whole; 1.5 is refused in
// the test below.
TEST_F(DataManagerTest, AFloatCellOfAWholeNumberCounts) {
    ASSERT_EQ(Build(Header + "1,0,1,3.0,0,0,5,1,2,1\n"), std::nullopt);
    EXPECT_EQ(DataManager::instance()->GetDayData(1).DayProgressDatas[0].Reference[1], 3);
}

TEST_F(DataManagerTest, AnUnplayableTableIsReportedWithItsRowAndColumn) {
    struct Case {
        const char* name;
        std::string csv;
        const char* reason;
    };
    const Case cases[] = {
        {"no rows", Header, "no days"},
        {"a missing column", "No,Action01,Ref11,Ref12,Action02,Ref21,Ref22,Action03,Ref31\n1,0,1,1,0,0,5,1,2\n",
         "line 2: no value in column Ref32"},
        {"a short row", Header + "1,0,1,1,0,0,5,1,2,1\n2,0,1\n", "line 3: no value in column Ref12"},
        {"a text cell", Header + "1,0,1,one,0,0,5,1,2,1\n", "line 2, column Ref12: not an integer"},
        {"a fraction", Header + "1,0,1,1.5,0,0,5,1,2,1\n", "line 2, column Ref12: not an integer"},
        {"a gap", Header + "1,0,1,1,0,0,5,1,2,1\n2,0,1,1,0,0,5,1,2,1\n5,0,1,1,0,0,5,1,2,1\n", "day 3 is missing"},
        {"no day 1", Header + "2,0,1,1,0,0,5,1,2,1\n", "day 1 is missing"},
        {"day 0", Header + "0,0,1,1,0,0,5,1,2,1\n", "line 2, column No: day numbers start at 1"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> reason = Build(c.csv);
        ASSERT_TRUE(reason.has_value()) << c.name;
        // Looks for a part of the reason, so the wording around it may change.
        EXPECT_NE(reason->find(c.reason), std::string::npos) << c.name << ": " << *reason;
    }
}
