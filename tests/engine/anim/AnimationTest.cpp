/*
 * Checks the component that plays a single clip: when it starts, what Play and Stop do, and when
 * the clip's event is heard. Each test builds an object with a Counter and an Animation, advances
 * the engine by frames of an eighth of a second, and reads the object's scale and the global list
 * the Counter fills. The clip lasts half a second, so four frames are one full pass.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

// Shared by all tests in the file, so SetUp empties it before each one.
std::vector<std::string> heard;

class Counter : public Component {
public:
    void Popped(const std::string& argument) { heard.push_back(argument); }
};

} // namespace

// A specialisation of engine::Fields cannot sit inside the unnamed namespace, and it must come
// before the code that registers Counter, hence the break between the two namespaces.
template <> struct engine::Fields<Counter> {
    static void Declare(TypeBuilder<Counter>& type) { type.Method("Popped", &Counter::Popped); }
};

namespace {

// Grows to 1.5 and back over half a second, and says so at its end.
ClipHandle PopClip(bool loop = false) {
    nlohmann::json json = nlohmann::json::parse(R"({"name": "Pop", "length": 0.5, "tracks": [
        {"path": "", "property": "scale", "keys": [
            {"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.5, 1.5, 1.5]}, {"time": 0.5, "value": [1, 1, 1]}]}],
        "events": [{"time": 0.5, "method": "Popped", "argument": "done"}]})");
    json["loop"] = loop;
    return AnimationClip::Parse(json, "inline");
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        TypeRegistry::Get().Register<Counter>("AnimationTestCounter");
        RegisterEngineComponents();
    }
    // Builds the object the way a scene file does: fields first, handlers after.
    Animation& Make(bool playAutomatically, bool loop = false) {
        // The scope closes when Make returns, by which time the clip and playAutomatically are
        // set. Without it the component could be enabled before it has a clip to play.
        Scene::BuildScope build(scene);
        SceneObject& o = scene.CreateObject("Count");
        o.AddComponent<Counter>();
        Animation& a = o.AddComponent<Animation>();
        a.clip = PopClip(loop);
        a.playAutomatically = playAutomatically;
        return a;
    }
    void Frames(int count) {
        // An eighth is exact in binary, so four frames add up to exactly 0.5 and the end is not
        // missed by rounding.
        for (int i = 0; i < count; ++i) engine.Frame(0.125f);
    }
    float Scale(const Animation& a) const { return a.transform().LocalScale().x; }

    Engine engine;
    Scene& scene = engine.scene();
};

} // namespace

TEST_F(AnimationTest, PlaysItsDefaultClipOnceWhenEnabled) {
    Animation& a = Make(true);
    EXPECT_TRUE(a.IsPlaying());
    // Two frames reach 0.25 s, the middle key, where the scale peaks at 1.5.
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(a), 1.5f);
    EXPECT_TRUE(heard.empty());
    Frames(2);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"done"}));
    Frames(8);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationTest, PlayStartsTheClipAgainFromItsBeginning) {
    Animation& a = Make(false);
    Frames(4);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    a.Play();
    Frames(1);
    // One frame is halfway to the key at 0.25 s: 1 + 0.5 * 0.5 = 1.25.
    EXPECT_FLOAT_EQ(Scale(a), 1.25f);
    a.Play(); // mid-way: from the start again
    EXPECT_FLOAT_EQ(a.Time(), 0.0f);
    // Four frames have now passed since the first Play but only 0.375 s since the second, so
    // silence here shows that the clock was really reset.
    Frames(3);
    EXPECT_TRUE(heard.empty());
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(a.CallMethod("Play"));
    Frames(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"done", "done"}));
}

TEST_F(AnimationTest, StopKeepsThePoseAndInactiveObjectsDoNotPlay) {
    Animation& a = Make(true);
    Frames(1);
    a.Stop();
    Frames(4);
    EXPECT_FLOAT_EQ(Scale(a), 1.25f);
    EXPECT_TRUE(heard.empty());

    a.sceneObject().SetActive(false);
    a.Play();
    EXPECT_FALSE(a.IsPlaying());
    a.sceneObject().SetActive(true); // plays automatically on waking
    EXPECT_TRUE(a.IsPlaying());
    // No frame has run since waking, so the first pose is applied at once and replaces the 1.25
    // left by Stop.
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
}

TEST_F(AnimationTest, ALoopingClipPlaysUntilStopped) {
    Animation& a = Make(true, true);
    // Twelve frames are 1.5 s, three passes of the clip, each of which raises its event once.
    Frames(12);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(heard.size(), 3u);
    a.Stop();
    Frames(8);
    EXPECT_EQ(heard.size(), 3u);
}
