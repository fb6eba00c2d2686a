#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/AnimationClip.h"

using namespace engine;

// The clips the game ships are read by the same loader as any other file: a broken one
// would stop the game when its scene is read.
TEST(AnimationAssetsTest, EveryShippedClipReads) {
    const std::filesystem::path root = std::filesystem::path(DRIFTAWAY_ASSETS_DIR) / "Animations";
    ASSERT_TRUE(std::filesystem::is_directory(root));
    int clips = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        ++clips;
        try {
            const ClipHandle clip = AnimationClip::LoadFile(entry.path().string());
            EXPECT_EQ(clip->name, entry.path().stem().string()) << entry.path();
        } catch (const LoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(clips, 0);
}

// The character's scripts wait for these states to end: each is a one-shot whose last
// moment reports its own name.
TEST(AnimationAssetsTest, CharacterClipsThatScriptsWaitForReportTheirEnd) {
    for (const char* state : {"Climbing", "Eating", "Dance2"}) {
        const ClipHandle clip =
            AnimationClip::LoadFile(std::string(DRIFTAWAY_ASSETS_DIR) + "/Animations/Character/" + state + ".json");
        EXPECT_FALSE(clip->loop) << state;
        bool reported = false;
        for (const AnimationEvent& e : clip->events)
            reported |= e.method == "OnAnimationEnd" && e.argument == state && e.time == clip->length;
        EXPECT_TRUE(reported) << state;
    }
    for (const char* state : {"Idle", "Walking", "Jumping", "Shaking", "Dance"})
        EXPECT_TRUE(
            std::filesystem::exists(std::string(DRIFTAWAY_ASSETS_DIR) + "/Animations/Character/" + state + ".json"))
            << state;
}
