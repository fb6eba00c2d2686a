/*
 * Checks which speech the bubble shows and when it changes. A speech comes either from a direct
 * SetSpeechBubble call or from the registered list, out of which the bubble picks at random when
 * its countdown runs out. Shown reads the result from the content objects, and CurTime exposes the
 * countdown, so the tests can tell a new speech from one that merely stays. The random generator
 * is seeded during set-up, before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "game/ui/UI_SpeechBubble.h"
#include "tests/game/ui/UIFixture.h"

using namespace game;
using engine::Vec3;
using uifixture::json;

namespace {

// In the order of the SpeechType values, which start at 1 for Help; hence the t - 1 in Shown.
const char* const Names[] = {"Help", "Lifesaver", "Log", "XD", "Laugh", "Sad"};

class UI_SpeechBubbleTest : public uifixture::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // A fixed seed gives the same picks and pauses in each run, so the random test cannot fail
        // by chance.
        engine::Random::Seed(5);
        Load(json::array({uifixture::SpeechBubble()}), json::array({uifixture::Castaway()}));
    }
    UI_SpeechBubble& Bubble() { return Get<UI_SpeechBubble>("Canvas/SpeechBubble"); }
    // The speech shown, None when none is.
    SpeechType Shown() {
        // Goes through all six contents instead of stopping at the first, so that a second one
        // left on is reported.
        SpeechType shown = SpeechType::None;
        for (int t = 1; t <= 6; ++t)
            if (Active(std::string("Canvas/SpeechBubble/Bubble/") + Names[t - 1])) {
                EXPECT_EQ(shown, SpeechType::None) << "two speeches at once";
                shown = static_cast<SpeechType>(t);
            }
        return shown;
    }
    float Scale() { return scene.Find("Canvas/SpeechBubble/Bubble")->transform().LocalScale().x; }
};

} // namespace

TEST_F(UI_SpeechBubbleTest, ASpeechShowsItsOwnContentAndPopsTheBubble) {
    Bubble().SetSpeechBubble(SpeechType::Log);
    EXPECT_TRUE(Active("Canvas/SpeechBubble/Bubble/Log"));
    EXPECT_EQ(Shown(), SpeechType::Log);
    EXPECT_FLOAT_EQ(Scale(), 0.2f) << "the pop starts small";
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The pause is at least 4 s and thirty frames take about half a second of it, so no less than
    // 3.5 may be left.
    EXPECT_GE(Bubble().CurTime(), 4.0f - 0.5f);
    Bubble().SetSpeechBubble(SpeechType::None);
    EXPECT_EQ(Shown(), SpeechType::None);
}

TEST_F(UI_SpeechBubbleTest, RegisteredSpeechesComeAtRandomEveryFourToSevenSeconds) {
    Bubble().SetSpeechBubble(SpeechType::None);
    // Help is registered twice but must be listed once, at its first place.
    for (SpeechType t : {SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver, SpeechType::Help})
        Bubble().RegistSpeechType(t);
    EXPECT_EQ(Bubble().SpeechTypeList(),
              (std::vector<SpeechType>{SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver}));

    std::vector<float> times;
    std::set<SpeechType> spoken;
    float last = Bubble().CurTime();
    // Ninety seconds at sixty frames each. With pauses of at most 7 s, at least twelve speeches
    // fit in, since 90 / 7 is about 12.9.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Frames(1);
        // The timer counts down, so a rise from one frame to the next means that a new speech has
        // just begun.
        if (Bubble().CurTime() > last) {
            times.push_back(engine::Time::time);
            spoken.insert(Shown());
        }
        last = Bubble().CurTime();
    }
    ASSERT_GE(times.size(), 12u);
    for (size_t i = 1; i < times.size(); ++i) {
        // A speech is noticed at a whole frame, so the limits are widened by 0.02 s, a little more
        // than one frame.
        EXPECT_GE(times[i] - times[i - 1], 4.0f - 0.02f);
        EXPECT_LE(times[i] - times[i - 1], 7.0f + 0.02f);
    }
    EXPECT_EQ(spoken, (std::set<SpeechType>{SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver}));
}

TEST_F(UI_SpeechBubbleTest, AfterAResetAChosenSpeechStaysUntilTheNextIsAskedFor) {
    Bubble().RegistSpeechType(SpeechType::Help);
    // Empties the list again; with Help still in it, the bubble would replace Laugh within 7 s.
    Bubble().ResetSpeechType();
    Bubble().SetSpeechBubble(SpeechType::Laugh);
    // Twenty seconds are far beyond the longest pause, so the timer has long passed zero.
    Frames(60 * 20);
    EXPECT_EQ(Shown(), SpeechType::Laugh);
    EXPECT_LT(Bubble().CurTime(), 0.0f) << "the timer runs on with nothing to say";

    // The timer is already below zero, so a newly registered speech has no pause left to wait for.
    Bubble().RegistSpeechType(SpeechType::Sad);
    Frames(1);
    EXPECT_EQ(Shown(), SpeechType::Sad) << "spoken in the very next frame";
}

TEST_F(UI_SpeechBubbleTest, WithSpeechOffNothingChangesNotEvenTheTimer) {
    Bubble().SetSpeechBubble(SpeechType::XD);
    const float timer = Bubble().CurTime();
    Bubble().SetSpeech(false);
    Bubble().SetSpeechBubble(SpeechType::Help);
    Bubble().SetSpeechBubble(SpeechType::None);
    EXPECT_EQ(Shown(), SpeechType::XD);
    // Compared exactly: no frame has run, so even a restarted countdown would show as a different
    // value.
    EXPECT_EQ(Bubble().CurTime(), timer);
}

TEST_F(UI_SpeechBubbleTest, TheBubbleStaysOverTheCastaway) {
    engine::Transform& castaway = scene.Find("Castaway")->transform();
    castaway.SetPosition({3, 0, 8});
    Frames(1);
    const Vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(castaway.Position());
    // The bubble's outer rect has no size, so x and y are the tracked point itself and no half
    // width is added.
    const engine::Rect r = Get<engine::UIRect>("Canvas/SpeechBubble").ScreenRect();
    EXPECT_NEAR(r.x, onScreen.x, 0.5f);
    EXPECT_NEAR(r.y, onScreen.y, 0.5f);
    EXPECT_NEAR(scene.Find("Canvas/SpeechBubble")->transform().LocalPosition().z, 0.0f, 1e-4f);

    scene.Find("Castaway")->Destroy();
    // The target is still there until the first frame ends; the second runs without it.
    Frames(2);
    const engine::Rect after = Get<engine::UIRect>("Canvas/SpeechBubble").ScreenRect();
    EXPECT_NEAR(after.x, r.x, 1e-3f) << "a lost target leaves the bubble where it was";
}
