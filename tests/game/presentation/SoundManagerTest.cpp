// The game heard through its audio device (SDL's disk driver with a tap on the mix):
// the shipped scene, played through the same input path as a finger.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDirectory.h"
#include "game/ShippedSceneFixture.h"
#include "game/data/UserDataManager.h"
#include "game/days/DayProgressManager.h"
#include "game/presentation/SoundManager.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"
#include "game/world/Ripple.h"
#include "support/AudioTap.h"

using namespace game;
using engine::Vec3;

namespace {

// Sixty frames a second: 100 ms of game time is six frames.
constexpr int FramesIn100Ms = 6;
// The pick-up's first note (Hz), which no other sound of the moment holds.
constexpr double PickUpNote = 660.0;

class SoundManagerTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(tap.Open());
        ShippedSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        HeardFrames(60); // the follow camera settles on the castaway, the sea's murmur comes in
    }
    // Frames, each followed by a buffer mixed after it.
    void HeardFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            tap.WaitBuffers(1);
        }
    }
    // The loudest stretch of the last half second, with nothing touched.
    double Quiet() {
        const size_t from = tap.Heard();
        HeardFrames(30);
        return tap.LoudestRms(from, tap.Heard());
    }
    // A tap on the open sea beside the castaway, and what is heard in the 100 ms of
    // game time from it.
    double TapAndListen() {
        const Vec3 sea = castaway->GetPosition() + Vec3{2.0f, 0.0f, -2.5f};
        const size_t from = tap.Heard();
        TouchSeaAt({sea.x, 0.0f, sea.z});
        tap.WaitBuffers(1);
        HeardFrames(FramesIn100Ms - 1);
        EXPECT_FALSE(scene.FindComponents<Ripple>().empty()) << "the tap raised a ripple";
        return tap.LoudestRms(from, tap.Heard());
    }

    AudioTap tap; // opened before the scene loads: its sources start as they load
};

} // namespace

TEST_F(SoundManagerTest, ATapOnTheSeaIsHeardAsASplashWithin100Milliseconds) {
    ASSERT_TRUE(SoundManager::instance()->IsSoundOn());
    const double quiet = Quiet();
    EXPECT_GT(quiet, 0.005) << "the sea murmurs under everything";
    const double splash = TapAndListen();
    EXPECT_GT(splash, 3.0 * quiet) << "the splash stands well above the quiet before it";
}

TEST_F(SoundManagerTest, WithTheSwitchOffTheSameTapIsSilentAndTheSettingIsSaved) {
    SoundManager::instance()->SetSoundOn(false);
    EXPECT_FALSE(SoundManager::instance()->IsSoundOn());
    EXPECT_FALSE(UserDataManager::instance()->GetUserEtcInfo().soundOn) << "kept in the saved data";
    tap.WaitBuffers(2); // a buffer may have been mixed before the switch
    const size_t from = tap.Heard();
    TapAndListen();
    EXPECT_EQ(tap.Peak(from, tap.Heard()), 0.0) << "neither the splash nor the sea";

    SoundManager::instance()->SetSoundOn(true);
    EXPECT_GT(TapAndListen(), 0.01) << "and back on";
}

TEST_F(SoundManagerTest, ACountedLifesaverIsHeardAsItsPickUp) {
    DayProgressManager& progress = *DayProgressManager::instance();
    ASSERT_TRUE(progress.IsPickItem(ObjectType::Lifesaver)) << "day 1 asks for a lifesaver first";
    auto* lifesaver = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Lifesaver));
    ASSERT_NE(lifesaver, nullptr);
    const Vec3 at = castaway->GetPosition();
    lifesaver->Initialize({Vec3{0.0f, 0.0f, -3.0f}});
    lifesaver->Rigidbody()->SetVelocity({0.0f, 0.0f, -3.0f});
    lifesaver->Rigidbody()->SetAngularVelocity({});
    lifesaver->transform().SetPosition({at.x, 0.1f, at.z + 2.5f});

    // The quiet before it, at the pick-up's note.
    size_t contact = tap.Heard();
    for (int frame = 0; frame < 120 && progress.CurrentDayProgressNo() == 0; ++frame) {
        contact = tap.Heard();
        HeardFrames(1);
    }
    ASSERT_EQ(progress.CurrentDayProgressNo(), 1) << "the lifesaver was counted";
    tap.WaitBuffers(1);
    HeardFrames(FramesIn100Ms - 1);
    const size_t after = tap.Heard();
    const size_t span = after - contact;
    ASSERT_GE(contact, span);
    const double before = tap.Tone(contact - span, contact, PickUpNote);
    const double heard = tap.Tone(contact, after, PickUpNote);
    EXPECT_GT(heard, 0.02);
    EXPECT_GT(heard, 5.0 * before);
}

TEST_F(SoundManagerTest, ASplashSoundsFromItsSideOfTheScreenAndADragsTrailIsSofterThanATouch) {
    using Side = AudioTap::Side;
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 at = castaway->GetPosition();
    const engine::Vec3 middle = camera->WorldToScreenPoint({at.x, 0.0f, at.z - 2.0f});
    const float width = static_cast<float>(engine::Input::ScreenWidth());
    // Listens for 100 ms of game time after the frames that touch does.
    auto listen = [&](auto touch) {
        const size_t from = tap.Heard();
        touch();
        tap.WaitBuffers(1);
        HeardFrames(FramesIn100Ms - 1);
        return std::pair{from, tap.Heard()};
    };

    // A tap near the right edge.
    const engine::Vec2 right{width * 0.9f, middle.y};
    auto [from, to] = listen([&] {
        engine::Input::InjectMouseButton(true, right);
        Frames(1);
        engine::Input::InjectMouseButton(false, right);
    });
    EXPECT_GT(tap.LoudestRms(from, to, Side::Right), 1.5 * tap.LoudestRms(from, to, Side::Left));
    HeardFrames(40); // it dies away

    // A touch in the middle, then, held, a drag far enough for the trail's next ripple.
    const engine::Vec2 start{width * 0.5f, middle.y};
    std::tie(from, to) = listen([&] {
        engine::Input::InjectMouseButton(true, start);
        Frames(1);
    });
    const double touch = tap.LoudestRms(from, to);
    HeardFrames(40);
    const size_t ripples = scene.FindComponents<Ripple>().size();
    std::tie(from, to) = listen([&] {
        engine::Input::InjectMouseMove({start.x, start.y - width * 0.4f});
        Frames(1);
    });
    engine::Input::InjectMouseButton(false, {start.x, start.y - width * 0.4f});
    EXPECT_GT(scene.FindComponents<Ripple>().size(), ripples) << "the drag left a ripple";
    const double trail = tap.LoudestRms(from, to);
    EXPECT_GT(trail, 0.25 * touch) << "heard";
    EXPECT_LT(trail, 0.75 * touch) << "but softer than the touch's";
}

namespace {

// A player who switched the sound off last time.
class SoundSavedOffTest : public SoundManagerTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        const std::filesystem::path file = temp.Path() / "prefs.sqlite";
        {
            engine::PreferenceStore store;
            ASSERT_TRUE(store.Open(file));
            ASSERT_TRUE(store.SetString(UserDataManager::EtcInfoKey, "{\"soundOn\":false}"));
        }
        UserDataManager::SetStoreFile(file);
        SoundManagerTest::SetUp();
    }
    void TearDown() override {
        SoundManagerTest::TearDown();
        UserDataManager::SetStoreFile({});
    }
    TempDirectory temp;
};

} // namespace

TEST_F(SoundSavedOffTest, TheSwitchIsReadAtStartUpAndTheGameStartsSilent) {
    EXPECT_FALSE(SoundManager::instance()->IsSoundOn());
    const size_t from = tap.Heard();
    TapAndListen();
    EXPECT_EQ(tap.Peak(0, from), 0.0) << "not even the sea from the start";
    EXPECT_EQ(tap.Peak(from, tap.Heard()), 0.0);
}
