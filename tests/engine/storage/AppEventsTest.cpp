/*
 * Drives the AppEvents singleton through initialization, logging and reset, and compares the log
 * file with the exact text expected. The fixture points the singleton at a file in a temporary
 * directory and, since its state outlives a test, resets it before and after each one. Depending
 * on the mode, Init completes inside the call or waits for Poll, and events logged before it
 * succeeds are refused. A test therefore sets the mode, calls Init, polls where needed, logs, and
 * then reads the file back.
 */
#include "engine/storage/AppEvents.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::AppEvents;

namespace {

class AppEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        // Reset puts the default file back, so SetFile has to follow it; in the other order the
        // tests would write to the default path.
        events().Reset();
        events().SetFile(File());
    }
    // Callbacks given to Init capture a test's locals by reference, while the singleton lives on.
    // Reset drops a pending one before a later Poll could call it.
    void TearDown() override { events().Reset(); }

    static AppEvents& events() { return AppEvents::Get(); }
    // The fixture does not create the logs folder, so the first event written has to create it
    // too.
    std::filesystem::path File() const { return temp.Path() / "logs" / "events.jsonl"; }
    std::string Written() const {
        // Binary mode keeps the line ends exactly as they are in the file. A missing file gives an
        // empty string, just as an empty file does, so tests that mean "no file" ask exists()
        // instead.
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void InitImmediately() {
        events().SetInitMode(AppEvents::InitMode::Immediate);
        events().Init([] {});
        // A failed ASSERT returns from this helper only, which is why the helper returns void; the
        // calling test still goes on to its next line.
        ASSERT_TRUE(events().IsInitialized());
    }

    TempDirectory temp;
};

TEST_F(AppEventsTest, GetReturnsOneInstance) { EXPECT_EQ(&AppEvents::Get(), &AppEvents::Get()); }

TEST_F(AppEventsTest, EachInitModeCompletesAsConfigured) {
    struct Case {
        AppEvents::InitMode mode;
        bool completesInsideInit;
        bool initialized;
    };
    const Case cases[] = {
        {AppEvents::InitMode::Immediate, true, true},
        {AppEvents::InitMode::NextFrame, false, true},
        {AppEvents::InitMode::Fail, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The cases share the singleton, so each has to begin from the start-up state; otherwise
        // the success of Immediate would carry over into NextFrame.
        events().Reset();
        events().SetInitMode(c.mode);
        int calls = 0;
        // Starts as the opposite of the expected value, so the later check passes only if the
        // callback ran and wrote it.
        bool initializedInCallback = !c.initialized;
        events().Init([&] {
            ++calls;
            initializedInCallback = events().IsInitialized();
        });
        // Calls made so far: Immediate 1, NextFrame 0, Fail 0. After the first Poll all three
        // stand at 1, so a failed Init also reports back through its callback, with
        // IsInitialized() still false.
        EXPECT_EQ(calls, c.completesInsideInit ? 1 : 0);
        if (!c.completesInsideInit) {
            EXPECT_FALSE(events().IsInitialized());
        }

        events().Poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(initializedInCallback, c.initialized);
        EXPECT_EQ(events().IsInitialized(), c.initialized);

        events().Poll();
        events().Poll();
        EXPECT_EQ(calls, 1) << "the callback runs once";
        EXPECT_EQ(events().IsInitialized(), c.initialized);
    }
}

TEST_F(AppEventsTest, ModeIsTakenWhenInitStarts) {
    events().SetInitMode(AppEvents::InitMode::NextFrame);
    bool done = false;
    events().Init([&] { done = true; });
    // If the mode were read in Poll, this would turn the pending Init into a failure.
    events().SetInitMode(AppEvents::InitMode::Fail);
    events().Poll();
    EXPECT_TRUE(done);
    EXPECT_TRUE(events().IsInitialized());
}

TEST_F(AppEventsTest, FailedInitCanBeRetried) {
    events().SetInitMode(AppEvents::InitMode::Fail);
    events().Init([] {});
    events().Poll();
    // Stops here if the first try succeeded, since the second Init would then complete at once and
    // prove nothing about a retry.
    ASSERT_FALSE(events().IsInitialized());

    events().SetInitMode(AppEvents::InitMode::NextFrame);
    bool done = false;
    events().Init([&] { done = true; });
    events().Poll();
    EXPECT_TRUE(done);
    EXPECT_TRUE(events().IsInitialized());
}

TEST_F(AppEventsTest, InitWhenInitializedCompletesAtOnce) {
    InitImmediately();
    // Fail would hold the callback back until Poll. It runs inside Init all the same, so the mode
    // is ignored once initialized.
    events().SetInitMode(AppEvents::InitMode::Fail);
    bool done = false;
    events().Init([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(events().IsInitialized());
}

TEST_F(AppEventsTest, SecondInitWhilePendingReplacesTheCallback) {
    events().SetInitMode(AppEvents::InitMode::NextFrame);
    int first = 0, second = 0;
    events().Init([&] { ++first; });
    // Only one callback is kept. The first is dropped without being called, so a caller that is
    // replaced gets no notice.
    events().Init([&] { ++second; });
    events().Poll();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AppEventsTest, PollWithoutInitDoesNothing) {
    events().Poll();
    EXPECT_FALSE(events().IsInitialized());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AppEventsTest, CallbackMayLogFromInsidePoll) {
    events().SetInitMode(AppEvents::InitMode::NextFrame);
    events().Init([] {
        // The initialized flag has to be set before the callback runs, or this event would be
        // skipped and the file would stay missing.
        if (AppEvents::Get().IsInitialized()) AppEvents::Get().ActivateApp();
    });
    events().Poll();
    EXPECT_EQ(Written(), "{\"event\":\"ActivateApp\"}\n");
}

TEST_F(AppEventsTest, EventsAreWrittenAsExactJsonLines) {
    InitImmediately();
    ASSERT_TRUE(events().ActivateApp());
    // Step is given first, but std::map sorts its keys, so Day comes first in the line. The
    // nullopt leaves out valueToSum altogether.
    ASSERT_TRUE(events().LogAppEvent("StageRecord", std::nullopt,
                                     std::map<std::string, std::string>{{"Step", "0"}, {"Day", "1"}}));
    ASSERT_TRUE(events().LogAppEvent("Purchase", 2.5f));
    // The value has to be printed as the shortest text for the float. Widened to double first,
    // 0.1f would come out as 0.10000000149011612.
    ASSERT_TRUE(events().LogAppEvent("Score", 0.1f, std::map<std::string, std::string>{{"Mode", "Daily"}}));
    ASSERT_TRUE(events().LogAppEvent("Launch"));
    // An empty map still writes "parameters":{}, while a call without a map, like Launch above,
    // leaves the key out.
    ASSERT_TRUE(events().LogAppEvent("Empty", std::nullopt, std::map<std::string, std::string>{}));
    ASSERT_TRUE(
        events().LogAppEvent("Say \"hi\"", -1.0f, std::map<std::string, std::string>{{"text", "안녕\n\"둘째 줄\""}}));

    // Keys stand in the order event, valueToSum, parameters. A default nlohmann::json object sorts
    // its keys and would put parameters before valueToSum. Korean text stays as UTF-8, while
    // quotes and line breaks are escaped.
    EXPECT_EQ(Written(), "{\"event\":\"ActivateApp\"}\n"
                         "{\"event\":\"StageRecord\",\"parameters\":{\"Day\":\"1\",\"Step\":\"0\"}}\n"
                         "{\"event\":\"Purchase\",\"valueToSum\":2.5}\n"
                         "{\"event\":\"Score\",\"valueToSum\":0.1,\"parameters\":{\"Mode\":\"Daily\"}}\n"
                         "{\"event\":\"Launch\"}\n"
                         "{\"event\":\"Empty\",\"parameters\":{}}\n"
                         "{\"event\":\"Say \\\"hi\\\"\",\"valueToSum\":-1.0,"
                         "\"parameters\":{\"text\":\"안녕\\n\\\"둘째 줄\\\"\"}}\n");
}

TEST_F(AppEventsTest, EachLineParsesOnItsOwn) {
    InitImmediately();
    ASSERT_TRUE(events().LogAppEvent("A", 1.0f, std::map<std::string, std::string>{{"k", "line\nbreak"}}));
    ASSERT_TRUE(events().LogAppEvent("B"));
    std::istringstream lines(Written());
    std::vector<nlohmann::json> parsed;
    // The false turns off exceptions: a bad line becomes a discarded value and fails the checks
    // below instead of ending the test with a throw. A raw line break inside "k" would split the
    // first event and make the count 3.
    for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["event"], "A");
    EXPECT_EQ(parsed[0]["parameters"]["k"], "line\nbreak");
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(parsed[1], (nlohmann::json{{"event", "B"}}));
    EXPECT_FALSE(parsed[1].contains("valueToSum"));
}

TEST_F(AppEventsTest, NothingIsWrittenBeforeInitialization) {
    EXPECT_FALSE(events().ActivateApp());
    EXPECT_FALSE(events().LogAppEvent("Early", 1.0f));
    EXPECT_FALSE(std::filesystem::exists(File()));

    events().SetInitMode(AppEvents::InitMode::NextFrame);
    events().Init([] {});
    // Refused while Init is still pending, and not queued: after Poll the file holds only Ready.
    EXPECT_FALSE(events().LogAppEvent("Pending"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    events().Poll();
    ASSERT_TRUE(events().LogAppEvent("Ready"));
    EXPECT_EQ(Written(), "{\"event\":\"Ready\"}\n");
}

TEST_F(AppEventsTest, NothingIsWrittenAfterAFailedInit) {
    events().SetInitMode(AppEvents::InitMode::Fail);
    // The callback runs on failure as well, so this tries to log from inside it; the attempt must
    // not create the file.
    events().Init([] { AppEvents::Get().ActivateApp(); });
    events().Poll();
    EXPECT_FALSE(events().LogAppEvent("Lost"));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AppEventsTest, EventsAppendToAnExistingFile) {
    // std::ofstream does not create folders, so logs has to exist before the old line can be
    // written.
    std::filesystem::create_directories(File().parent_path());
    // The temporary stream closes at the end of this statement, so the old line is on disk before
    // AppEvents opens the file.
    std::ofstream(File(), std::ios::binary) << "{\"event\":\"Old\"}\n";
    InitImmediately();
    ASSERT_TRUE(events().LogAppEvent("New"));
    EXPECT_EQ(Written(), "{\"event\":\"Old\"}\n{\"event\":\"New\"}\n");
}

TEST_F(AppEventsTest, UnwritableFileIsAReportedFailure) {
    // A plain file stands where the path needs a folder, so the folder cannot be created. Init
    // still succeeds; the trouble shows only when an event is logged, and WriteError then names
    // the path.
    std::ofstream(temp.Path() / "blocker") << "x";
    events().SetFile(temp.Path() / "blocker" / "events.jsonl");
    InitImmediately();
    EXPECT_FALSE(events().LogAppEvent("Nowhere"));
    EXPECT_FALSE(events().ActivateApp());
    EXPECT_NE(events().WriteError().find("blocker"), std::string::npos) << events().WriteError();

    events().SetFile(temp.Path()); // a folder
    EXPECT_FALSE(events().LogAppEvent("Nowhere"));
    EXPECT_NE(events().WriteError().find("cannot open"), std::string::npos) << events().WriteError();

    // A new file takes effect without another Init, and the next successful write clears the
    // stored error.
    events().SetFile(File());
    EXPECT_TRUE(events().LogAppEvent("Somewhere"));
    EXPECT_EQ(events().WriteError(), "");
}

TEST_F(AppEventsTest, VisibilityIsForwardedToTheGame) {
    std::vector<bool> seen;
    // The handler is passed to Init as its second argument. The mode is still Immediate from the
    // Reset in SetUp, so Init is complete before the first notification.
    events().Init([] {}, [&](bool shown) { seen.push_back(shown); });
    events().NotifyVisibility(true);
    events().NotifyVisibility(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(AppEventsTest, ResetReturnsToStartUpState) {
    events().SetInitMode(AppEvents::InitMode::NextFrame);
    bool called = false;
    events().Init([&] { called = true; });
    events().Reset();
    events().Poll();
    EXPECT_FALSE(called) << "a pending Init is dropped";
    EXPECT_FALSE(events().IsInitialized());
    EXPECT_EQ(events().GetInitMode(), AppEvents::InitMode::Immediate);
    EXPECT_EQ(events().GetFile(), AppEvents::DefaultFile());

    // The Reset above put the default file back, so the temporary one is set again before the
    // second half, which checks that Reset also undoes a completed Init.
    events().SetFile(File());
    InitImmediately();
    events().Reset();
    EXPECT_FALSE(events().IsInitialized());
}

} // namespace
