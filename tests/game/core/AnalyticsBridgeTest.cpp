/*
 * Checks that the analytics bridge reports a file it cannot write to once, however many events
 * fail, and logs nothing when writing works. PlayWithEventsIn sets the file, then loads the bridge
 * and sends three events. AppEvents is shared by the whole process, so it is reset before and
 * after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AppEvents.h"
#include "engine/storage/TempDirectory.h"
#include "game/GameComponents.h"
#include "game/core/AnalyticsBridge.h"

using namespace game;

namespace {

class AnalyticsBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::AppEvents::Get().Reset();
    }
    void TearDown() override { engine::AppEvents::Get().Reset(); }

    // Starts the bridge with events going to file and sends three events.
    void PlayWithEventsIn(const std::filesystem::path& file) {
        engine::AppEvents::Get().SetFile(file);
        AnalyticsBridge& bridge = *AnalyticsBridge::instance();
        bridge.Load({});
        for (const char* step : {"0", "1", "2"}) bridge.LogEvent("StageRecord", std::nullopt, {{{"Step", step}}});
    }

    // Members are destroyed in reverse order, so the engine goes before the directory its events
    // were written to.
    TempDirectory temp;
    engine::Engine engine;
};

} // namespace

TEST_F(AnalyticsBridgeTest, EventsThatCannotBeWrittenAreLoggedOnce) {
    std::ofstream(temp.Path() / "blocker") << "x";
    // Neither path can be opened for appending: the first lies beneath a plain file, the second is
    // itself a directory.
    const std::filesystem::path places[] = {temp.Path() / "blocker" / "events.jsonl", temp.Path()};
    for (const std::filesystem::path& place : places) {
        engine::Log::Capture log;
        PlayWithEventsIn(place);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1) << place;
        EXPECT_TRUE(log.Contains(temp.Path().string())) << "the line names the file: " << place;
        // The next place needs a bridge that has not yet logged its error. The frame lets the
        // destruction finish before instance() is called again.
        AnalyticsBridge::instance()->sceneObject().Destroy();
        engine.Frame(engine::Engine::HeadlessFrame);
    }
}

TEST_F(AnalyticsBridgeTest, WrittenEventsLogNothing) {
    engine::Log::Capture log;
    PlayWithEventsIn(temp.Path() / "events.jsonl");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "events.jsonl"));
}

TEST_F(AnalyticsBridgeTest, AFileThatStopsTakingEventsAfterTheStartIsLoggedOnce) {
    const std::filesystem::path file = temp.Path() / "events.jsonl";
    PlayWithEventsIn(file);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file); // no longer a file one can append to
    // Capturing starts after the three good events, so the count covers just the two that fail,
    // and these share one error line.
    engine::Log::Capture log;
    for (const char* step : {"3", "4"})
        AnalyticsBridge::instance()->LogEvent("StageRecord", std::nullopt, {{{"Step", step}}});
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
}
