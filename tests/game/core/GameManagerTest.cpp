/*
 * Checks how the game manager starts play once its loaders are done, how days advance and how
 * delayed calls behave. Adding the manager starts the loading and the frames let late loaders
 * finish; EnableRipple and a day number above 0 show that play has begun.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AppEvents.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"

using namespace game;

namespace {

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::AppEvents::Get().Reset();
        engine::AppEvents::Get().SetFile(::testing::TempDir() + "/driftaway-events.jsonl");
    }
    void TearDown() override {
        // Phone mode is shared by the process, so it is switched off here or later tests would
        // load late too.
        engine::DataFolder::SetPhoneMode(false);
        engine::AppEvents::Get().Reset();
    }
    GameManager& AddGameManager() { return scene.CreateObject("GameManager").AddComponent<GameManager>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(engine::Engine::HeadlessFrame);
    }

    engine::Engine engine;
    engine::Scene& scene = engine.scene();
};

} // namespace

TEST_F(GameManagerTest, WithEveryLoaderAtOncePlayStartsInTheFirstFrame) {
    GameManager& game = AddGameManager();
    EXPECT_FALSE(game.EnableRipple);
    Frames(1);
    EXPECT_TRUE(game.EnableRipple);
    EXPECT_EQ(game.CurrentDayNo(), 1);
}

TEST_F(GameManagerTest, OnAPhoneTheBarrierWaitsForTheLastLateLoader) {
    engine::DataFolder::SetPhoneMode(true);
    // Both modes are set before the manager exists, because its loading begins after it is added
    // and depends on them.
    engine::AppEvents::Get().SetInitMode(engine::AppEvents::InitMode::NextFrame);
    GameManager& game = AddGameManager();
    Frames(1);
    EXPECT_FALSE(game.EnableRipple) << "the day table and the analytics arrive in later frames";
    EXPECT_EQ(game.CurrentDayNo(), 0);
    Frames(5);
    EXPECT_TRUE(game.EnableRipple);
    EXPECT_EQ(game.CurrentDayNo(), 1);
    EXPECT_TRUE(engine::AppEvents::Get().IsInitialized());
}

TEST_F(GameManagerTest, AFailedAnalyticsStartIsLoggedAndDoesNotHoldUpPlay) {
    engine::AppEvents::Get().SetInitMode(engine::AppEvents::InitMode::Fail);
    engine::Log::Capture log;
    GameManager& game = AddGameManager();
    Frames(3);
    EXPECT_TRUE(game.EnableRipple);
    // The failure is reported as one information line, and the analytics loader still counts as
    // done, so play starts.
    EXPECT_EQ(log.Count(engine::Log::Level::Info), 1);
}

TEST_F(GameManagerTest, DaysWrapAfterTheLastDayOfTheTable) {
    GameManager& game = AddGameManager();
    Frames(1);
    ASSERT_EQ(DataManager::instance()->MaxDayCount(), 2);
    std::vector<int> days{game.CurrentDayNo()};
    for (int i = 0; i < 4; ++i) {
        game.NextDay();
        days.push_back(game.CurrentDayNo());
    }
    // The table has two days, so the step after day 2 goes back to day 1 and not to 0 or 3.
    EXPECT_EQ(days, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(GameManagerTest, DelayCallsOnceAfterItsTimeUnlessTheManagerIsDeactivated) {
    GameManager& game = AddGameManager();
    Frames(1);
    int calls = 0;
    game.Delay(0.5f, [&] { ++calls; });
    // 29 frames fall just short of the half second and the two after them pass it, which pins the
    // call to the right moment.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
    game.Delay(0.5f, [&] { ++calls; });
    // Deactivating the manager drops the pending call, and activating it again does not bring it
    // back, so the count stays at 1.
    game.sceneObject().SetActive(false);
    game.sceneObject().SetActive(true);
    Frames(60);
    EXPECT_EQ(calls, 1);
}
