// A trip to the background is part of a recorded session: the replay sends it to the
// game before the same frame, and keeps the replaying window's own from the game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Recording.h"
#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/storage/TempDirectory.h"

namespace {

// Records four frames with a trip out and back before the third, then replays the file. `toGame`
// collects what reaches the game's callback in both runs, so it also shows what the replay holds
// back.
TEST(SessionBackground, ARecordingKeepsTheTripsToTheBackgroundAndTheReplayPlaysThemAtTheirFrame) {
    TempDirectory temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::string file = (temp.Path() / "session.jsonl").string();
    engine::Engine engine;
    std::vector<bool> toGame;
    auto game = [&toGame](bool away) { toGame.push_back(away); };
    {
        // The block ends the recording session before the file is opened again for the replay.
        app::Options options;
        options.record = file;
        app::Session session;
        std::string error;
        ASSERT_TRUE(session.Open(options, error)) << error;
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == 2) {
                // Both calls come before BeforeFrame of frame 2, so they belong to that frame, in
                // this order.
                session.Background(true, game);
                session.Background(false, game);
            }
            session.BeforeFrame(engine::Engine::HeadlessFrame);
            session.AfterFrame();
        }
        EXPECT_EQ(session.Finish(engine.scene(), 0), 0);
    }
    EXPECT_EQ(toGame, (std::vector<bool>{true, false})) << "the recorded run's game heard them";

    app::Options options;
    options.replay = file;
    app::Session replay;
    std::string error;
    ASSERT_TRUE(replay.Open(options, error)) << error;
    std::vector<std::vector<bool>> replayed;
    for (int frame = 0; frame < 4; ++frame) {
        replay.BeforeFrame(engine::Engine::HeadlessFrame);
        // The list is read after BeforeFrame, which moves the replay to its next frame. It holds
        // that frame's trips only: frame 3 is empty again.
        replayed.push_back(replay.ReplayedBackground());
        if (frame == 0) replay.Background(true, game); // the replaying window's own
    }
    EXPECT_EQ(replayed, (std::vector<std::vector<bool>>{{}, {}, {true, false}, {}}));
    EXPECT_EQ(toGame.size(), 2u) << "the replaying window's trip stays out of the game";
}

TEST(SessionBackground, AFrameLineReadsBackItsTripsAndALineWithoutThemHasNone) {
    app::RecordedFrame frame;
    frame.deltaTime = 0.25f;
    frame.background = {true, false};
    const std::string line = app::FrameLine(frame);
    EXPECT_NE(line.find("\"background\":[true,false]"), std::string::npos) << line;
    app::RecordedFrame read;
    std::string error;
    ASSERT_TRUE(app::ParseFrame(line, read, error)) << error;
    EXPECT_EQ(read.background, frame.background);
    // `read` still holds the two trips from the line before, so an empty list shows that parsing
    // replaces them.
    ASSERT_TRUE(app::ParseFrame("{\"dt\":0.25,\"touches\":[]}", read, error)) << error;
    EXPECT_TRUE(read.background.empty());
    // The entries have to be true or false; a number makes the whole line fail.
    EXPECT_FALSE(app::ParseFrame("{\"dt\":0.25,\"touches\":[],\"background\":[1]}", read, error));
}

} // namespace
