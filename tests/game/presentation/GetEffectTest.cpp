#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameComponents.h"
#include "game/presentation/GetEffect.h"
#include "support/ExpectNear.h"

using namespace game;

// Without a panel the flight stays where it began; what is left to see is its timing
// and its shrinking.
TEST(GetEffectTest, TheArrivalComesOnTheFirstFrameAtTheFlightTimeAtHalfScaleWhateverTheScaleBefore) {
    RegisterGameComponents();
    engine::Engine engine;
    engine::SceneObject& log = engine.scene().CreateObject("Log");
    log.transform().SetPosition({2, 0, 3});
    log.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    int arrivals = 0;
    log.AddComponent<GetEffect>().SetEffect(log.transform(), 1, [&] { ++arrivals; });

    const float dt = 1.0f / 16.0f; // 0.4 s falls between the sixth and the seventh frame
    for (int i = 0; i < 6; ++i) engine.Frame(dt);
    EXPECT_EQ(arrivals, 0);
    EXPECT_NEAR(log.transform().LocalScale().x, 1.0f - 0.5f * (6 * dt / 0.4f), 1e-4f) << "from 1, not from 0.8";
    engine.Frame(dt);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(log.transform().LocalScale(), {0.5f, 0.5f, 0.5f});
    ExpectNear(log.transform().Position(), {2, 0, 3});
    engine.Frame(dt);
    EXPECT_EQ(arrivals, 2) << "it calls on until the callback ends the flight";
}
