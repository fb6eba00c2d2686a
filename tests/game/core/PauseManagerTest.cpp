// With nobody at the screen (the built-in player, a replay) a trip to the background
// holds the game still while away and lets it go on by itself on the return.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/ShippedSceneFixture.h"
#include "game/core/PauseManager.h"

namespace {
class PauseManagerTest : public ShippedSceneFixture {};
} // namespace

TEST_F(PauseManagerTest, WithNobodyAtTheScreenTheBackgroundPausesAndTheReturnResumesWithoutThePopup) {
    ASSERT_FALSE(game::PauseManager::PlayerAtScreen());
    game::PauseManager& pause = *game::PauseManager::instance();
    Frames(30);
    engine.ApplicationPause(true);
    EXPECT_TRUE(pause.IsPaused());
    const double time = engine::Time::time;
    Frames(60);
    EXPECT_EQ(engine::Time::time, time);
    EXPECT_FALSE(scene.Find("Canvas/PausePopup")->ActiveSelf()) << "nobody to resume from it";
    EXPECT_FALSE(scene.Find("Canvas/PauseButton")->ActiveSelf());
    engine.ApplicationPause(false);
    EXPECT_FALSE(pause.IsPaused());
    Frames(1);
    EXPECT_NEAR(engine::Time::time - time, engine::Engine::HeadlessFrame, 1e-6);
}
