#pragma once
// A day table of its own, day scripts that write down what they are told, and the
// "StageRecord" events read back from the analytics file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/storage/AppEvents.h"
#include "game/core/AnalyticsBridge.h"
#include "game/data/DataManager.h"
#include "game/days/Day.h"
#include "game/days/DayProgressManager.h"
#include "game/world/SeaFixture.h"
#include "support/StageRecords.h"

// Writes down each step it is told and each end of its day.
class RecordingDay : public game::Day {
public:
    void SetDayProgress(int step) override { heard.push_back("step " + std::to_string(step)); }
    void DayEnd() override { heard.push_back("end"); }
    std::vector<std::string> heard;
};

class DayFixture : public SeaFixture {
protected:
    static constexpr const char* Header = "No,Action01,Ref11,Ref12,Action02,Ref21,Ref22,Action03,Ref31,Ref32\n";

    void SetUp() override {
        SeaFixture::SetUp();
        eventsFile = ::testing::TempDir() + "/driftaway-day-events-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl";
        std::remove(eventsFile.c_str());
        engine::AppEvents::Get().Reset();
        engine::AppEvents::Get().SetFile(eventsFile);
        game::AnalyticsBridge::instance()->Load({});
    }
    void TearDown() override { engine::AppEvents::Get().Reset(); }

    // The days of the table, each with a recording script.
    void UseTable(const std::string& rows) {
        ASSERT_EQ(game::DataManager::instance()->BuildDayTable(game::CSVReader::ParseData(Header + rows)),
                  std::nullopt);
        nlohmann::json paths = nlohmann::json::array();
        for (int no = 1; no <= game::DataManager::instance()->MaxDayCount(); ++no) {
            const std::string name = "Day_" + std::to_string(no);
            scripts.push_back(&scene.CreateObject(name).AddComponent<RecordingDay>());
            paths.push_back(name);
        }
        engine::LoadContext context;
        context.findObject = [this](std::string_view path) { return scene.Find(path); };
        engine::TypeRegistry::Get().Find<game::DayProgressManager>()->FindField("days")->read(
            *game::DayProgressManager::instance(), paths, context);
        context.RunDeferred();
    }

    // ("Day", "Step") of every "StageRecord" written so far, in order.
    StageRecordList StageRecords() const { return ReadStageRecords(eventsFile); }
    std::vector<RecordingDay*> scripts;
    std::string eventsFile;
};
