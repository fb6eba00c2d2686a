/*
 * Checks that a callback registered for an animator state runs when that state's clip ends, and
 * runs once. Each test registers through the handler, triggers the state on the real animator and
 * lets enough frames pass for the clip to end and the animator to return to Idle. The counters are
 * locals captured by reference, so they show which registration was called and how often.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneLoader.h"
#include "game/character/AniEventHandler.h"
#include "tests/game/world/SeaFixture.h"

namespace {

// The castaway's model with the shipped clips; their end events reach the handler
// through the animator, as in play.
class AniEventHandlerTest : public SeaFixture {
protected:
    void SetUp() override {
        SeaFixture::SetUp();
        const engine::SceneLoadResult loaded = engine::SceneLoader::LoadSceneText(scene, R"({"objects": [
          {"name": "Model", "components": [
            {"type": "Animator", "states": [
              {"name": "Idle", "clip": "Character/Idle"},
              {"name": "Climbing", "clip": "Character/Climbing"},
              {"name": "Eating", "clip": "Character/Eating"},
              {"name": "Dance2", "clip": "Character/Dance2"}]},
            {"type": "AniEventHandler"}],
           "children": [{"name": "Body"}]}]})",
                                                                                  "model.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        animator = scene.Find("Model")->GetComponent<engine::Animator>();
        handler = scene.Find("Model")->GetComponent<game::AniEventHandler>();
        // The tests use both pointers unchecked, so a model loaded without either component has to
        // stop here.
        ASSERT_TRUE(animator && handler);
    }
    // Plays the state to its end and a little beyond.
    void Play(const std::string& state) {
        animator->SetTrigger(state);
        // The wait is fixed: a clip and the return to Idle have to fit into 150 frames, or the
        // counts would be read too early.
        Frames(150);
    }

    engine::Animator* animator = nullptr;
    game::AniEventHandler* handler = nullptr;
};

} // namespace

TEST_F(AniEventHandlerTest, TheEndOfEachAwaitedClipCallsItsCallbackOnce) {
    for (const char* state : {"Climbing", "Eating", "Dance2"}) {
        SCOPED_TRACE(state);
        int calls = 0;
        handler->RegistCallback(state, [&calls] { ++calls; });
        Play(state);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
        EXPECT_FALSE(handler->IsWaiting(state));
        // The state plays again with nothing registered, so a count of 2 would mean that the first
        // registration had been kept.
        Play(state);
        EXPECT_EQ(calls, 1) << "a registration is called once";
    }
}

TEST_F(AniEventHandlerTest, ASecondRegistrationReplacesTheFirst) {
    int first = 0, second = 0;
    handler->RegistCallback("Eating", [&first] { ++first; });
    handler->RegistCallback("Eating", [&second] { ++second; });
    Play("Eating");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AniEventHandlerTest, AnEndWithNothingWaitingIsIgnoredAndNotKeptForLater) {
    int calls = 0;
    Play("Dance2");
    handler->RegistCallback("Dance2", [&calls] { ++calls; });
    // The end of Dance2 has already passed, and registering afterwards must not deliver it late.
    EXPECT_EQ(calls, 0);
    Play("Eating");
    EXPECT_EQ(calls, 0) << "only the end of its own state calls it";
    Play("Dance2");
    EXPECT_EQ(calls, 1);
}

TEST_F(AniEventHandlerTest, ACallbackMayWaitForTheSameStateAgain) {
    int calls = 0;
    handler->RegistCallback("Eating", [this, &calls] {
        ++calls;
        // This registers from inside the running callback. The handler must not clear the entry
        // after the call, or the new registration would be lost and IsWaiting would be false
        // below. The inner callback does not register again, so the count stops at 2.
        handler->RegistCallback("Eating", [&calls] { ++calls; });
    });
    Play("Eating");
    EXPECT_TRUE(handler->IsWaiting("Eating"));
    Play("Eating");
    EXPECT_EQ(calls, 2);
}
