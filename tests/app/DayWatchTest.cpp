/*
 * Checks the watch that follows a run day by day, writes a line for each day start and step, and
 * stops the engine when the asked days are played or one day takes too long. Each test makes a
 * watch over a temporary file, then alternates between moving the day's progress by hand and
 * playing frames. The watch notices a change only when a frame is shown to it, so a Play has to
 * follow each change before the lines or the engine's stop are checked.
 */
#include "app/DayWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/ShippedSceneFixture.h"
#include "game/core/GameManager.h"
#include "game/days/DayProgressManager.h"

namespace {

class DayWatchTest : public ShippedSceneFixture {
protected:
    void TearDown() override {
        // The watch is a local of the test body and is gone by now, so nothing writes to the file
        // after it closes. It is null if the test made no watch.
        if (lines) std::fclose(lines);
        ShippedSceneFixture::TearDown();
    }
    // Call it once in a test: `lines` holds one file, and TearDown closes only that.
    app::DayWatch Watch(int days, double limit) {
        lines = std::tmpfile();
        return app::DayWatch({days, limit, lines});
    }
    // Frames of play, each shown to the watch.
    void Play(app::DayWatch& watch, int frames) {
        for (int i = 0; i < frames && !engine.StopRequested(); ++i) {
            Frames(1);
            watch.AfterFrame(engine, engine::Engine::HeadlessFrame);
        }
    }
    // Rewinding allows reading after the watch's writes, and reading up to the end of the file
    // allows it to write again, after what is already there.
    std::string Lines() const {
        std::string text;
        std::rewind(lines);
        for (int c; (c = std::fgetc(lines)) != EOF;) text += static_cast<char>(c);
        return text;
    }

    std::FILE* lines = nullptr;
};

} // namespace

TEST_F(DayWatchTest, SaysEachDayStartAndStepAndEndsAfterTheAskedDays) {
    app::DayWatch watch = Watch(1, 600.0);
    Play(watch, 1);
    game::DayProgressManager::instance()->NextProgress();
    Play(watch, 1);
    EXPECT_EQ(Lines(), "day 1 starts, step 0: Picking Lifesaver x1\n"
                       "day 1 step 1: done Picking Lifesaver x1; next Picking Log x5\n");
    EXPECT_FALSE(engine.StopRequested());

    game::GameManager::instance()->NextDay();
    Play(watch, 1);
    EXPECT_TRUE(engine.StopRequested()) << "day 2 started after the one day asked for";
    EXPECT_EQ(engine.ExitStatus(), 0);
    EXPECT_NE(Lines().find("\n1 day played\n"), std::string::npos) << Lines();
}

TEST_F(DayWatchTest, StopsADayThatTakesTooLongNamingItsStep) {
    app::DayWatch watch = Watch(2, 5.0);
    game::DayProgressManager::instance()->NextProgress();
    // Two of the five logs in, so that the message's count is the step's own.
    game::DayProgressManager::instance()->PickItem(game::ObjectType::Log);
    game::DayProgressManager::instance()->PickItem(game::ObjectType::Log);
    // These 240 frames stay under the limit of 5 seconds; the 120 that follow pass it.
    Play(watch, 4 * 60);
    EXPECT_FALSE(engine.StopRequested());
    EXPECT_FALSE(watch.Stuck());
    Play(watch, 2 * 60);
    ASSERT_TRUE(engine.StopRequested());
    EXPECT_TRUE(watch.Stuck());
    EXPECT_EQ(engine.ExitStatus(), 1);
    EXPECT_EQ(engine.StopMessage(),
              "day 1 is stuck at step 1 (Picking Log x5, 2 counted) after 5 seconds of game time");
}

// With a table of one day, the next day is the same day again, back at its first step.
TEST_F(DayWatchTest, TheSameDayAgainStartsANewDayWithTimeOfItsOwn) {
    app::DayWatch watch = Watch(2, 5.0);
    Play(watch, 1);
    game::DayProgressManager::instance()->NextProgress();
    Play(watch, 4 * 60);
    game::DayProgressManager::instance()->SetDay(1);
    // Together with the 240 frames before SetDay this is more than 5 seconds, so the run goes on
    // only if the new day's time starts from zero.
    Play(watch, 4 * 60);
    EXPECT_FALSE(engine.StopRequested()) << engine.StopMessage();
    const std::string lines = Lines();
    const size_t first = lines.find("day 1 starts, step 0: ");
    ASSERT_NE(first, std::string::npos) << lines;
    EXPECT_NE(lines.find("day 1 starts, step 0: ", first + 1), std::string::npos) << lines;

    // The step moves on and is shown to the watch first, so that SetDay really takes the day back
    // to an earlier step.
    game::DayProgressManager::instance()->NextProgress();
    Play(watch, 1);
    game::DayProgressManager::instance()->SetDay(1);
    Play(watch, 1);
    EXPECT_TRUE(engine.StopRequested());
    EXPECT_EQ(engine.ExitStatus(), 0);
    EXPECT_NE(Lines().find("\n2 days played\n"), std::string::npos) << Lines();
}
