/*
 * Checks that animation clips are read from JSON, that their tracks pose transforms at a given
 * time, and that a bad clip raises a LoadError naming the file and the key at fault. The fixture
 * points the shared asset root at the test data and puts it back afterwards, so Load finds the
 * test clips by short name. Inline JSON goes through Parse instead and needs no file. Tracks are
 * applied by hand here, with no player or frame involved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The fallback is a relative path, so without the variable the tests must run from the directory
// that holds tests/data.
std::string TestData() {
    const char* dir = std::getenv("DRIFTAWAY_TEST_DATA");
    return dir ? dir : "tests/data";
}

// Points clip loading at the test data for one test.
class AnimationClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root outlives the test, so the old value is kept before it is replaced and TearDown
        // restores it.
        saved = Assets::Root();
        Assets::SetRoot(TestData());
    }
    void TearDown() override { Assets::SetRoot(saved); }

    std::filesystem::path saved;
    Engine engine;
    // Members are initialised in the order they are declared, so engine must stay above this
    // reference.
    Scene& scene = engine.scene();
};

// Returns the message of the LoadError that Parse throws, or an empty string when the clip is
// accepted. Text that is not JSON at all throws the JSON library's own exception, which is not
// caught here and fails the test.
std::string ErrorOf(const std::string& json) {
    try {
        AnimationClip::Parse(nlohmann::json::parse(json), "Animations/Bad.json");
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(AnimationClipTest, ReadsAClipFileUnderAnimations) {
    const ClipHandle clip = AnimationClip::Load("Test/Wave");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Wave");
    EXPECT_FLOAT_EQ(clip->length, 2.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 4u);
    EXPECT_EQ(clip->tracks[1].path, "Arm/Hand");
    EXPECT_EQ(clip->tracks[1].property, AnimationTrack::Property::Euler);
    // Events come in time order whatever the file's order.
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].argument, "early");
    EXPECT_EQ(clip->events[1].argument, "late");
    EXPECT_EQ(clip->events[2].argument, "");
    EXPECT_EQ(clip->events[2].method, "Note");

    // Read once, then shared; read again after the cache is cleared.
    EXPECT_EQ(AnimationClip::Load("Test/Wave"), clip);
    // The same file gives the same contents, so the two comparisons are about identity: equal
    // while cached, different once the file has been read anew.
    AnimationClip::ClearCache();
    EXPECT_NE(AnimationClip::Load("Test/Wave"), clip);
}

TEST_F(AnimationClipTest, TracksPoseTheirTransformsBetweenKeys) {
    const ClipHandle clip = AnimationClip::Load("Test/Wave");
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& arm = scene.CreateObject("Arm", &root.transform());
    SceneObject& hand = scene.CreateObject("Hand", &arm.transform());
    // Apply takes the transform to pose, so the caller pairs tracks with objects and the tracks'
    // paths play no part. Tracks 0 and 3 both pose the arm, one its position and the other its
    // scale.
    auto poseAt = [&](float time) {
        clip->tracks[0].Apply(arm.transform(), time);
        clip->tracks[1].Apply(hand.transform(), time);
        clip->tracks[2].Apply(root.transform(), time);
        clip->tracks[3].Apply(arm.transform(), time);
    };

    // Linear position keys.
    poseAt(0.5f);
    EXPECT_TRUE(Vec3::Approximately(arm.transform().LocalPosition(), {1, 2, -1}));
    poseAt(1.5f);
    EXPECT_TRUE(Vec3::Approximately(arm.transform().LocalPosition(), {1, 2, -1}));
    // Held beyond the last key.
    poseAt(3.0f);
    // Three seconds is past the clip's length of two. The track does not wrap the time although
    // the clip loops, so a player has to do that before calling Apply.
    EXPECT_TRUE(Vec3::Approximately(arm.transform().LocalPosition(), {0, 0, 0}));

    // Smooth Euler keys are flat at both ends: a quarter of the way is 15.625% of the turn.
    poseAt(0.5f);
    // The smooth curve is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, or about 14
    // of the 90 degrees. At t = 0.5 it is exactly half, hence the 45 below.
    EXPECT_TRUE(Quat::Approximately(hand.transform().LocalRotation(), Quat::Euler(0, 90.0f * 0.15625f, 0)));
    poseAt(1.0f);
    EXPECT_TRUE(Quat::Approximately(hand.transform().LocalRotation(), Quat::Euler(0, 45, 0)));

    // Quaternion keys turn at a steady rate.
    EXPECT_TRUE(Quat::Approximately(root.transform().LocalRotation(), Quat::Euler(0, 45, 0)));
    // The root was still posed for 1.0 s in the check above, which gave 45 degrees; half the time
    // must give half the angle.
    poseAt(0.5f);
    EXPECT_TRUE(Quat::Approximately(root.transform().LocalRotation(), Quat::Euler(0, 22.5f, 0)));

    // A given tangent shapes the curve: a slope of 3 leaving a flat pair of keys.
    poseAt(1.0f);
    // This is the value of a cubic Hermite curve over two seconds between two keys at 1: halfway,
    // the starting slope weighs 0.125, so 1 + 0.125 * 2 * 3 = 1.75.
    EXPECT_TRUE(Vec3::Approximately(arm.transform().LocalScale(), {1, 1.75f, 1}));
}

TEST_F(AnimationClipTest, BadClipsNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* key;
    };
    // The quotes are part of the expected text, so the whole key path with its indices has to
    // match. Unknown keys such as 'lenght' are errors too, which catches misspellings. The last
    // case has no key to name, so it looks for the file name alone.
    const Case cases[] = {
        {R"({"name": "A"})", "'length'"},
        {R"({"length": 0})", "'length'"},
        {R"({"length": 1, "lenght": 2})", "'lenght'"},
        {R"({"length": 1, "loop": "yes"})", "'loop'"},
        {R"({"length": 1, "tracks": {}})", "'tracks'"},
        {R"({"length": 1, "tracks": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "'tracks[0].property'"},
        {R"({"length": 1, "tracks": [{"keys": [{"time": 0, "value": [0, 0, 0]}]}]})", "'tracks[0].property'"},
        {R"({"length": 1, "tracks": [{"property": "position", "keys": []}]})", "'tracks[0].keys'"},
        {R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
            {"time": 1, "value": [1, 1]}]}]})",
         "'tracks[0].keys[1].value'"},
        {R"({"length": 1, "tracks": [{"property": "euler", "keys": [{"value": [0, 0, 0]}]}]})",
         "'tracks[0].keys[0].time'"},
        {R"({"length": 1, "tracks": [{"property": "euler", "keys": [{"time": 0, "value": [0, 0, 0], "tangent": 1}]}]})",
         "'tracks[0].keys[0].tangent'"},
        {R"({"length": 1, "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0, 0]}]}]})",
         "'tracks[0].keys[0].value'"},
        {R"({"length": 1, "tracks": [{"property": "position", "interpolation": "cubic",
            "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "'tracks[0].interpolation'"},
        {R"({"length": 1, "events": [{"time": 1.5, "method": "End"}]})", "'events[0].time'"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "Ok"}, {"time": 0.5}]})", "'events[1].method'"},
        {R"({"length": 1, "events": [{"time": 0.5, "method": "End", "argument": 3}]})", "'events[0].argument'"},
        {R"([1, 2])", "Animations/Bad.json"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.json);
        EXPECT_NE(message.find("Animations/Bad.json"), std::string::npos) << c.json << "\n" << message;
        EXPECT_NE(message.find(c.key), std::string::npos) << c.json << "\n" << message;
    }
    // An event exactly at the clip's length is accepted; only later ones, like the 1.5 above, are
    // refused.
    EXPECT_EQ(ErrorOf(R"({"length": 1, "events": [{"time": 1, "method": "End"}]})"), "");
}

TEST_F(AnimationClipTest, UnreadableFilesAreReportedWithTheirPath) {
    struct Case {
        const char* path;
        const char* words;
    };
    // 1e400 is valid JSON syntax but beyond the range of a double, so it fails while the text is
    // being parsed, before any clip key is looked at.
    const Case cases[] = {
        {"Test/BadKey", "key 'tracks[0].keys[1].value[1]'"},
        {"Test/NotJson", "not JSON"},
        {"Test/TooLarge", "number overflow parsing '1e400'"},
        {"Test/Missing", "cannot read"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::Load(c.path);
            // Reached only when Load does not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            // The expected path spells out how a clip name becomes a file: the root, then
            // /Animations/, the name and .json.
            EXPECT_NE(message.find(TestData() + "/Animations/" + c.path + ".json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.words), std::string::npos) << message;
        }
    }
}
