/*
 * Checks reading of data files in two modes: on desktop a request is complete when it is returned,
 * in phone mode it completes a set number of frames later. DataWaiter makes a request from a
 * routine and notes the frame in which it resumes. The phone tests step an Engine by hand and
 * compare that frame with the one the request was made in. The fixture's AssetTestFolder supplies
 * the scenes folder and turns phone mode off again in its destructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetTestFolder.h"
#include "engine/assets/DataFolder.h"

using namespace engine;

namespace {

// Reads a file of the data folder through a routine, as the game's table reader does.
class DataWaiter : public Component {
public:
    // Must be set before the first frame, because Start hands it to the request.
    std::string path;
    std::shared_ptr<DataRequest> request;
    // Stays -1 until the routine resumes, which lets a test tell waiting from finished.
    int resumedFrame = -1;
    std::string bytes, error;

    void Start() override { StartRoutine(Read()); }
    Routine Read() {
        request = DataFolder::Request(path);
        co_await WaitForRequest(request);
        resumedFrame = Time::frameCount;
        bytes = request->Bytes();
        error = request->Error();
    }
};

class DataFolderTest : public ::testing::Test {
protected:
    AssetTestFolder folder{AssetTestFolder::Data() / "scenes"};
};

TEST_F(DataFolderTest, OnDesktopAFileIsReadAtOnce) {
    EXPECT_EQ(DataFolder::Read("Table/Tiny.csv"), std::optional<std::string>("No,Name\n1,Sea\n"));
    EXPECT_EQ(DataFolder::Read("Table/Nothing.csv"), std::nullopt);

    std::shared_ptr<DataRequest> request = DataFolder::Request("Table/Tiny.csv");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Bytes(), "No,Name\n1,Sea\n");
    EXPECT_TRUE(request->Error().empty());

    std::shared_ptr<DataRequest> missing = DataFolder::Request("Table/Nothing.csv");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Bytes().empty());
    EXPECT_NE(missing->Error().find("Nothing.csv"), std::string::npos) << missing->Error();
}

TEST_F(DataFolderTest, InPhoneModeAWaitingRoutineGetsTheFileInALaterFrameNotBefore) {
    DataFolder::SetPhoneMode(true);
    Engine engine;
    DataWaiter& waiter = engine.scene().CreateObject("Reader").AddComponent<DataWaiter>();
    waiter.path = "Table/Tiny.csv";

    engine.Frame(Engine::HeadlessFrame); // Start makes the request in frame 1
    ASSERT_NE(waiter.request, nullptr);
    EXPECT_FALSE(waiter.request->IsDone()) << "the file is there, yet the request must not complete in its own frame";
    EXPECT_TRUE(waiter.request->Bytes().empty());
    // With a latency of 3 and a request made in frame 1, the loop below would stop at frame 3 with
    // the request still open, and the single step after it would reach frame 4, where the routine
    // must resume.
    const int madeIn = Time::frameCount;

    while (Time::frameCount < madeIn + DataFolder::PhoneLatencyFrames - 1) engine.Frame(Engine::HeadlessFrame);
    EXPECT_FALSE(waiter.request->IsDone());
    EXPECT_EQ(waiter.resumedFrame, -1);

    engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(waiter.resumedFrame, madeIn + DataFolder::PhoneLatencyFrames);
    EXPECT_EQ(waiter.bytes, "No,Name\n1,Sea\n");
    EXPECT_TRUE(waiter.error.empty());
}

TEST_F(DataFolderTest, InPhoneModeAMissingFileIsAnErrorThatAlsoArrivesLater) {
    DataFolder::SetPhoneMode(true);
    Engine engine;
    DataWaiter& waiter = engine.scene().CreateObject("Reader").AddComponent<DataWaiter>();
    waiter.path = "Table/Nothing.csv";
    engine.Frame(Engine::HeadlessFrame);
    ASSERT_NE(waiter.request, nullptr);
    EXPECT_TRUE(waiter.request->Error().empty()) << "no answer before the request completes";
    for (int i = 0; i < DataFolder::PhoneLatencyFrames; ++i) engine.Frame(Engine::HeadlessFrame);
    EXPECT_NE(waiter.resumedFrame, -1);
    EXPECT_NE(waiter.error.find("Nothing.csv"), std::string::npos) << waiter.error;
    EXPECT_TRUE(waiter.bytes.empty());
}

TEST(DataFolderGameTest, TheBuiltInFolderHoldsTheDayTable) {
    // This test has no fixture, so it picks the built-in folder itself.
    Assets::SetRoot({});
    std::optional<std::string> table = DataFolder::Read("Table/Table_Day.csv");
    ASSERT_TRUE(table);
    EXPECT_NE(table->find("Action01"), std::string::npos);
}

} // namespace
