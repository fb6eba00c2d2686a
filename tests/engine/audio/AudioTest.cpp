/*
 * Tests the sound clips and the mixer by measuring samples. Some tests decode shipped clips and
 * check length, level and loop joins; the others play voices and read the mixed output back
 * through the tap, whose Heard count marks where a stretch of sound begins and ends. Output comes
 * in buffers, so a test waits for some to pass before it measures, and after a mute or a pause it
 * first lets go of what was already mixed. Mute and pause belong to Audio as a whole and not to
 * one voice, so a test that sets them clears them again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/TypeRegistry.h"
#include "support/AudioTap.h"

using engine::Audio;
using engine::SoundClip;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so nothing is measured on a device that did not
    // open.
    void SetUp() override { ASSERT_TRUE(tap.Open()); }
    // Runs before the fixture, and the tap with it, is destroyed.
    void TearDown() override { SoundClip::ClearCache(); }

    // Seconds of sound in decoded samples.
    static double Seconds(const std::vector<int16_t>& samples) { return samples.size() / 2.0 / Audio::Frequency(); }
    // The loudest sample of either side as a fraction of 32768: a lone -16384 gives 0.5.
    static double Peak(const std::vector<int16_t>& samples) {
        int peak = 0;
        // Widened to int first, as the magnitude of -32768 is one more than int16_t can hold.
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak / 32768.0;
    }

    AudioTap tap;
};

// Both bounds are inclusive, and the name is what follows "Sounds/" in the path given to
// SoundClip::Load.
struct ShippedSound {
    const char* name;
    double minSeconds, maxSeconds; // its length
    double minPeak, maxPeak;       // its loudest sample, in full scale
};

// What the game plays, as tools/make_sounds.py makes it: short effects near full
// scale without clipping, the loops softer so that they sit under everything.
const ShippedSound ShippedSounds[] = {
    {"Splash", 0.3, 0.7, 0.6, 0.95}, {"PickUp", 0.2, 0.5, 0.6, 0.95}, {"Thud", 0.2, 0.5, 0.6, 0.95},
    {"Chime", 0.8, 1.6, 0.5, 0.9},   {"Tune", 1.5, 3.0, 0.5, 0.9},    {"Crunch", 0.2, 0.5, 0.6, 0.95},
    {"Pop", 0.05, 0.2, 0.4, 0.8},    {"Rustle", 0.8, 2.0, 0.3, 0.7},  {"Sea", 4.0, 12.0, 0.25, 0.55},
};

} // namespace

// The size limit is 307200 bytes over the whole folder, so a file that the table does not list
// counts towards it too.
TEST_F(AudioTest, EveryShippedSoundDecodesToItsLengthAndLevelAndAllFitIn300KB) {
    std::uintmax_t bytes = 0;
    for (const std::filesystem::directory_entry& file :
         std::filesystem::directory_iterator(engine::Assets::FullPath("Sounds")))
        bytes += file.file_size();
    EXPECT_LE(bytes, 300u * 1024u);

    for (const ShippedSound& sound : ShippedSounds) {
        std::shared_ptr<SoundClip> clip = SoundClip::Load(std::string("Sounds/") + sound.name);
        ASSERT_NE(clip, nullptr) << sound.name;
        std::vector<int16_t> samples;
        ASSERT_TRUE(clip->Samples(samples)) << sound.name;
        EXPECT_GE(Seconds(samples), sound.minSeconds) << sound.name;
        EXPECT_LE(Seconds(samples), sound.maxSeconds) << sound.name;
        EXPECT_GE(Peak(samples), sound.minPeak) << sound.name;
        EXPECT_LE(Peak(samples), sound.maxPeak) << sound.name;
    }
}

TEST_F(AudioTest, TheLoopsJoinWithoutAClick) {
    for (const char* name : {"Sea", "Rustle"}) {
        std::vector<int16_t> samples;
        ASSERT_TRUE(SoundClip::Load(std::string("Sounds/") + name)->Samples(samples));
        // Last sample to first, on each side, against the largest step inside the loop.
        int largestStep = 0;
        // The two sides alternate, so the previous sample of the same side is two back.
        for (size_t i = 2; i < samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 2]));
        // The seam may be at most half the largest inner step: if that is 3000, a side's first and
        // last samples may differ by 1500.
        for (size_t side = 0; side < 2; ++side)
            EXPECT_LE(std::abs(samples[side] - samples[samples.size() - 2 + side]), largestStep / 2) << name;
    }
}

TEST_F(AudioTest, APitchPlaysTheClipFasterOrSlower) {
    std::shared_ptr<SoundClip> clip = SoundClip::Load("Sounds/Chime");
    std::vector<int16_t> normal, high, low;
    ASSERT_TRUE(clip->Samples(normal));
    ASSERT_TRUE(clip->Samples(high, 2.0f));
    ASSERT_TRUE(clip->Samples(low, 0.5f));
    // The resampler may leave off a few milliseconds of the silent tail.
    EXPECT_NEAR(Seconds(high) / Seconds(normal), 0.5, 0.03);
    EXPECT_NEAR(Seconds(low) / Seconds(normal), 2.0, 0.06);
}

TEST_F(AudioTest, APlayedClipIsHeardAndAMutedOrPausedOneIsSilent) {
    std::shared_ptr<SoundClip> clip = SoundClip::Load("Sounds/Chime");
    ASSERT_NE(clip, nullptr);
    tap.WaitBuffers(2);
    // The stretch up to here must be silent, and the voice is looked for from here on.
    const size_t before = tap.Heard();
    EXPECT_EQ(tap.Peak(0, before), 0.0) << "nothing plays before";

    Audio::Handle voice = Audio::Play(*clip, {});
    ASSERT_TRUE(voice);
    EXPECT_TRUE(Audio::IsPlaying(voice));
    tap.WaitBuffers(4);
    EXPECT_GT(tap.LoudestRms(before, tap.Heard()), 0.1);

    Audio::SetMuted(true);
    tap.WaitBuffers(2); // one may have been mixed before the mute
    size_t from = tap.Heard();
    tap.WaitBuffers(4);
    EXPECT_EQ(tap.Peak(from, tap.Heard()), 0.0) << "muted";
    EXPECT_TRUE(Audio::IsPlaying(voice)) << "a mute silences; it does not stop";
    Audio::SetMuted(false);

    Audio::SetPaused(true);
    EXPECT_FALSE(Audio::Play(*clip, {})) << "nothing starts while paused";
    tap.WaitBuffers(2);
    from = tap.Heard();
    tap.WaitBuffers(4);
    EXPECT_EQ(tap.Peak(from, tap.Heard()), 0.0) << "paused";
    Audio::SetPaused(false);
    // A silent buffer mixed before the resume may still fall into this stretch. The check asks for
    // the loudest part, so that does not fail it.
    from = tap.Heard();
    tap.WaitBuffers(4);
    EXPECT_GT(tap.LoudestRms(from, tap.Heard()), 0.02) << "it goes on where it held";

    // The handle reads as stopped at once, with no buffer to wait for.
    Audio::Stop(voice);
    EXPECT_FALSE(Audio::IsPlaying(voice));
}

TEST_F(AudioTest, WhilePausedAVoiceThatIgnoresThePauseIsHeardAndTheOthersHold) {
    std::shared_ptr<SoundClip> chime = SoundClip::Load("Sounds/Chime");
    Audio::Handle held = Audio::Play(*chime, {});
    ASSERT_TRUE(held);
    Audio::SetPaused(true);
    tap.WaitBuffers(2);
    size_t from = tap.Heard();
    tap.WaitBuffers(3);
    ASSERT_EQ(tap.Peak(from, tap.Heard()), 0.0) << "the chime holds";

    Audio::Voice click;
    click.ignoresPause = true;
    EXPECT_FALSE(Audio::Play(*chime, {})) << "an ordinary voice waits for the resume";
    // Marked before the click starts so that none of it is missed. The chime was just shown to be
    // silent, so what is heard from here is the click.
    from = tap.Heard();
    EXPECT_TRUE(Audio::Play(*SoundClip::Load("Sounds/Pop"), click));
    tap.WaitBuffers(3);
    EXPECT_GT(tap.LoudestRms(from, tap.Heard()), 0.05) << "the click is heard";
    EXPECT_TRUE(Audio::IsPlaying(held)) << "held, not stopped";
    Audio::SetPaused(false);
}

TEST_F(AudioTest, APanPutsTheVoiceOnOneSide) {
    std::shared_ptr<SoundClip> clip = SoundClip::Load("Sounds/Chime");
    tap.WaitBuffers(1);
    const size_t from = tap.Heard();
    Audio::Play(*clip, {1.0f, 1.0f, 1.0f, false}); // right only
    tap.WaitBuffers(4);
    const size_t to = tap.Heard();
    // Left samples are the even ones: a stretch starting on an odd count reads the right.
    const size_t left = from % 2 == 0 ? from : from + 1;
    double leftPeak = 0.0, rightPeak = 0.0;
    // Peak over one side: every other sample.
    for (size_t i = left; i + 1 < to; i += 2) {
        // Each Peak call covers one sample, its end being exclusive: i is the left one and i + 1
        // its right partner. The loop's bound keeps both below the count taken in "to".
        leftPeak = std::max(leftPeak, tap.Peak(i, i + 1));
        rightPeak = std::max(rightPeak, tap.Peak(i + 1, i + 2));
    }
    // Exactly zero: a full pan may leak nothing to the other side.
    EXPECT_EQ(leftPeak, 0.0);
    EXPECT_GT(rightPeak, 0.3);
}

TEST_F(AudioTest, ALoopingSourceStartsWhenTheDeviceOpensAndStopsWithItsObject) {
    engine::TypeRegistry::Get().Register<engine::AudioSource>("AudioSource");
    // The variable hides the namespace of the same name, but a name before :: is looked up among
    // namespaces and types only, so engine::SceneObject below still compiles.
    engine::Engine engine;
    Audio::Close(); // a scene loads before the window, and its device, opens
    engine::SceneObject& sea = engine.scene().CreateObject("Sea");
    engine::AudioSource& source = sea.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.playOnEnable = true;
    engine::LoadContext context;
    // Sets the clip through the registered field's reader, from a string as scene data would hold
    // it. It has to be in place before OnEnable, as do loop and playOnEnable.
    engine::TypeRegistry::Get().Find<engine::AudioSource>()->FindField("clip")->read(source, "Sounds/Rustle", context);
    source.OnCreate();
    source.OnEnable();
    EXPECT_FALSE(source.IsPlaying());

    ASSERT_TRUE(tap.Open());
    // The request to play was made with no device open; a frame after the opening is what gets the
    // source going.
    engine.Frame(engine::Engine::HeadlessFrame);
    EXPECT_TRUE(source.IsPlaying());
    // The rustle is 1.2 s: it plays on past its end.
    for (int i = 0; i < 100; ++i) tap.WaitBuffers(1);
    EXPECT_TRUE(source.IsPlaying());
    sea.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}
