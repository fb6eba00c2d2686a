/*
 * Checks the Animator, which plays one clip per named state on the transforms below its object and
 * calls the clips' events by method name on that object's components. The first fixture builds a
 * Character with a Body and an Arm and three states; tests trigger a state, run frames, then
 * compare the body's position and a global journal written by listeners, which also records the
 * order of calls. The second fixture reads the Animator's fields from JSON through the type table,
 * as a scene does, and checks the resulting errors. Copying and loading from scene text are
 * covered at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

// Kept outside the listener so that entries survive when a handler destroys the listener's object.
// SetUp empties it before each test.
std::vector<std::string> journal;

// Receives animation events by name and writes them into the journal.
class EventListener : public Component {
public:
    void OnAnimationEnd(const std::string& state) {
        // Written before the callback runs, so the end is on record whatever the callback does to
        // the state or the object.
        journal.push_back("end:" + state);
        if (onEnd) onEnd(state);
    }
    // The label tells listeners apart when several of them hear the same event.
    void Note(const std::string& text) { journal.push_back(label + ":" + text); }
    void Update() override {
        if (logTicks) journal.push_back("update");
    }
    void LateUpdate() override {
        if (logTicks) journal.push_back("late");
    }
    std::string label = "note";
    bool logTicks = false;
    std::function<void(const std::string&)> onEnd;
};

// Has none of the events' methods.
class Bystander : public Component {
public:
    void Other() { journal.push_back("bystander"); }
};

} // namespace

// Events find their methods by the names declared here, not by the C++ names, so a method left out
// of this list would not be heard.
template <> struct engine::Fields<EventListener> {
    static void Declare(TypeBuilder<EventListener>& type) {
        type.Method("OnAnimationEnd", &EventListener::OnAnimationEnd).Method("Note", &EventListener::Note);
    }
};
template <> struct engine::Fields<Bystander> {
    static void Declare(TypeBuilder<Bystander>& type) { type.Method("Other", &Bystander::Other); }
};

namespace {

ClipHandle Clip(const std::string& json) { return AnimationClip::Parse(nlohmann::json::parse(json), "inline"); }

// Idle holds the body at x = 1; walking loops it from x = 2 to 3 each second; jumping
// lifts it once over half a second and reports its end.
ClipHandle IdleClip() {
    // With a single key the body is held at that value for the whole clip.
    return Clip(
        R"({"name": "Idle", "length": 1, "loop": true, "tracks": [{"path": "Body", "property": "position",
        "keys": [{"time": 0, "value": [1, 0, 0]}]}]})");
}
ClipHandle WalkingClip() {
    return Clip(
        R"({"name": "Walking", "length": 1, "loop": true, "tracks": [{"path": "Body", "property": "position",
        "keys": [{"time": 0, "value": [2, 0, 0]}, {"time": 1, "value": [3, 0, 0]}]}],
        "events": [{"time": 0.5, "method": "Note", "argument": "step"}]})");
}
ClipHandle JumpingClip() {
    return Clip(R"({"name": "Jumping", "length": 0.5, "tracks": [{"path": "Body", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}],
        "events": [{"time": 0.25, "method": "Note", "argument": "top"},
                   {"time": 0.5, "method": "OnAnimationEnd", "argument": "Jumping"}]})");
}

// Builds the character afresh for each test, with Idle, Walking and Jumping ready and a listener
// beside the animator.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // Runs before every test, so the type table has to accept the same registration again and
        // again.
        TypeRegistry::Get().Register<EventListener>("AnimatorTestListener");
        TypeRegistry::Get().Register<Bystander>("AnimatorTestBystander");
        RegisterEngineComponents(); // copies are made through the type table
        // Holds the handlers back until SetUp ends. By then the states are added and Body and Arm
        // exist, so the animator can enter Idle and find the transforms its tracks name.
        Scene::BuildScope build(scene);
        character = &scene.CreateObject("Character");
        body = &scene.CreateObject("Body", &character->transform());
        arm = &scene.CreateObject("Arm", &body->transform());
        animator = &character->AddComponent<Animator>();
        animator->AddState("Idle", IdleClip());
        animator->AddState("Walking", WalkingClip());
        animator->AddState("Jumping", JumpingClip());
        listener = &character->AddComponent<EventListener>();
    }

    // Frames of an eighth of a second keep the sums exact.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(0.125f);
    }
    float BodyX() const { return body->transform().LocalPosition().x; }
    float BodyY() const { return body->transform().LocalPosition().y; }

    Engine engine;
    Scene& scene = engine.scene();
    SceneObject* character = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    Animator* animator = nullptr;
    EventListener* listener = nullptr;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(AnimatorTest, EntersItsDefaultStateAndTriggersSwitchToTheStateOfTheSameName) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // No frame has run yet: entering the default state already poses the body.
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->SetTrigger("Walking");
    EXPECT_TRUE(animator->IsInState("Walking"));
    EXPECT_FLOAT_EQ(BodyX(), 2.0f); // posed at once at the state's start
    Frames(2);
    // Two frames are 0.25 s, a quarter of the way from 2 to 3.
    EXPECT_FLOAT_EQ(BodyX(), 2.25f);

    animator->SetTrigger("Idle");
    EXPECT_TRUE(animator->IsInState("Idle"));
    Frames(1);
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
}

TEST_F(AnimatorTest, OneShotStateReturnsToIdleWhenItEnds) {
    animator->SetTrigger("Jumping");
    // Three frames are 0.375 s of a clip of 0.5 s, so the normalized time is 0.75, and the lift
    // from 0 to 1 has come equally far.
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jumping");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(BodyY(), 0.75f);
    // The fourth frame reaches the end. The end event, the return to Idle and Idle's pose all
    // happen within that one frame.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
    EXPECT_EQ(journal, (Journal{"note:top", "end:Jumping"}));
    Frames(8);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AnimatorTest, OneShotWithoutAnIdleStateHoldsItsLastPose) {
    // No state has this name, so there is nothing to return to once the jump is over.
    animator->idleState = "Resting";
    animator->SetTrigger("Jumping");
    // Six frames are 0.75 s, past the clip's 0.5 s. The time stops at the end instead of running
    // on, so the normalized time is 1.0 and not 1.5.
    Frames(6);
    EXPECT_EQ(animator->GetCurrentStateName(), "Jumping");
    EXPECT_TRUE(animator->CurrentStateEnded());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(BodyY(), 1.0f);
}

TEST_F(AnimatorTest, LoopingStatePlaysOnAndRaisesItsEventsEveryPass) {
    animator->SetTrigger("Walking");
    Frames(20); // 2.5 s
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
    EXPECT_FALSE(animator->CurrentStateEnded());
    // For a loop the normalized time counts whole passes as well, 2.5 after 2.5 s, while StateTime
    // is the place within the current pass, 0.5.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.5f);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    // The step falls at 0.5, 1.5 and 2.5 s; the last is exactly where the clock stands now, and it
    // counts.
    EXPECT_EQ(journal, (Journal{"note:step", "note:step", "note:step"}));
}

TEST_F(AnimatorTest, EventFiresOnceWhenItsTimeIsReachedAndNotBefore) {
    animator->SetTrigger("Jumping");
    struct Step {
        int frames;
        Journal expected;
    };
    // Each expected journal is everything heard since the trigger, not just what the step adds, so
    // a repeated event would show up as an extra entry.
    const Step steps[] = {
        {1, {}},                          // 0.125 s
        {1, {"note:top"}},                // 0.25 s: exactly at the event's time
        {1, {"note:top"}},                // 0.375 s
        {1, {"note:top", "end:Jumping"}}, // 0.5 s: the end
        {4, {"note:top", "end:Jumping"}}, // never again
    };
    for (const Step& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(journal, s.expected) << "at " << Time::time;
    }
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnTheFirstAdvance) {
    animator->AddState("Wave", Clip(R"({"length": 1, "events": [{"time": 0, "method": "Note", "argument": "go"}]})"));
    animator->SetTrigger("Wave");
    // Entering the state poses the object but raises no events; even one at time zero waits for
    // the clock to move.
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"note:go"}));
    Frames(3);
    EXPECT_EQ(journal, (Journal{"note:go"}));
}

TEST_F(AnimatorTest, EventsCallTheMethodOnEveryComponentOfTheObjectThatHasIt) {
    auto& second = character->AddComponent<EventListener>();
    second.label = "second";
    // The Bystander has a declared method, but not the one the event names, so it must be passed
    // over without an error.
    character->AddComponent<Bystander>();
    // A listener below the animator's object is not its own object: it hears nothing.
    body->AddComponent<EventListener>().label = "child";
    Log::Capture log;
    animator->SetTrigger("Walking");
    Frames(4);
    // The listeners are called in the order in which they were added to the object.
    EXPECT_EQ(journal, (Journal{"note:step", "second:step"}));
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(AnimatorTest, AnEventNobodyHandlesIsReportedOnce) {
    animator->AddState("Odd", Clip(R"({"length": 0.25, "loop": true,
        "events": [{"time": 0.125, "method": "NoSuchMethod"}]})"));
    Log::Capture log;
    animator->SetTrigger("Odd");
    // Eight frames are one second, four passes of the clip, so the event comes due four times but
    // is logged only once.
    Frames(8);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    // The message also names the object, so the scene's author can find where the handler is
    // absent.
    EXPECT_TRUE(log.Contains("Character"));
}

TEST_F(AnimatorTest, TracksMoveTransformsBelowTheAnimatorByPath) {
    // An empty path means the animator's own object; the others are followed down from it by child
    // name.
    animator->AddState("Reach", Clip(R"({"length": 1, "tracks": [
        {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 4]}]},
        {"path": "Body/Arm", "property": "euler", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 80]}]},
        {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]})"));
    const Vec3 bodyBefore = body->transform().LocalPosition();
    animator->SetTrigger("Reach");
    // At 0.25 s each track is a quarter of the way: 4 gives 1, 80 degrees gives 20, and a scale
    // from 1 to 3 gives 1.5.
    Frames(2);
    EXPECT_TRUE(Vec3::Approximately(arm->transform().LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(Quat::Approximately(arm->transform().LocalRotation(), Quat::Euler(0, 0, 20)));
    EXPECT_TRUE(Vec3::Approximately(character->transform().LocalScale(), {1.5f, 1.5f, 1.5f}));
    // The body is only a step on the way to the arm, so no track may move it.
    EXPECT_EQ(body->transform().LocalPosition(), bodyBefore);
}

TEST_F(AnimatorTest, APathThatNamesNothingIsReportedAndSkipped) {
    animator->AddState("Lost", Clip(R"({"length": 1, "tracks": [
        {"path": "Body/Leg", "property": "position", "keys": [{"time": 0, "value": [5, 5, 5]}]},
        {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]})"));
    // Capturing starts before the trigger, because the path may be looked up as soon as the state
    // is entered.
    Log::Capture log;
    animator->SetTrigger("Lost");
    Frames(1);
    // Leaving the state and entering it again must not report the same path a second time.
    animator->SetTrigger("Idle");
    animator->SetTrigger("Lost");
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("Body/Leg"));
    // The bad track is dropped alone; the other track of the same clip still poses the arm.
    EXPECT_TRUE(Vec3::Approximately(arm->transform().LocalPosition(), {0, 2, 0}));
}

TEST_F(AnimatorTest, RetriggeringALoopPlaysOnButRestartsAOneShot) {
    animator->SetTrigger("Walking");
    Frames(2);
    animator->SetTrigger("Walking");
    // The two frames before the second trigger still count: a script may repeat the trigger of a
    // loop without making it stutter.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f);
    animator->SetTrigger("Jumping");
    Frames(2);
    animator->SetTrigger("Jumping");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    animator->Play("Walking"); // Play always restarts
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, AnUnknownTriggerIsReportedOnceAndChangesNothing) {
    animator->SetTrigger("Walking");
    Log::Capture log;
    animator->SetTrigger("Flying");
    animator->SetTrigger("Flying");
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("Flying"));
    // Walking is not interrupted, so a misspelled trigger leaves the character as it was.
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateKeepsItsChoice) {
    // The way a day script waits for an animation's end and then walks on.
    listener->onEnd = [this](const std::string&) { animator->SetTrigger("Walking"); };
    animator->SetTrigger("Jumping");
    // The jump ends on the fourth frame and the handler triggers Walking from within the event
    // call. The animator must notice this and skip its own return to Idle.
    Frames(4);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
    // Walking stands at its very start, x = 2, so none of the frame's time is carried over into
    // the new state.
    EXPECT_FLOAT_EQ(BodyX(), 2.0f);
    Frames(4);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatorsObject) {
    // The object is destroyed while the animator is still raising its events, so the animator must
    // not touch its own members after a handler has taken it away.
    listener->onEnd = [this](const std::string&) { scene.DestroyImmediate(*character); };
    Ref<Animator> handle(animator);
    animator->SetTrigger("Jumping");
    // The jump ends on the fourth frame; the other two show that the engine runs on without the
    // animator.
    Frames(6);
    // A Ref turns false once its component is gone, where the plain animator pointer would be left
    // dangling.
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal, (Journal{"note:top", "end:Jumping"}));
}

TEST_F(AnimatorTest, AdvancesAfterUpdatesAndBeforeLateUpdates) {
    listener->logTicks = true;
    animator->SetTrigger("Walking");
    Frames(4);
    // Each frame writes update and late. The fourth reaches 0.5 s, and its step lands between the
    // two, so a LateUpdate sees the pose and the events of the same frame.
    EXPECT_EQ(journal, (Journal{"update", "late", "update", "late", "update", "late", "update", "note:step", "late"}));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillAndStartsAgainFromItsDefaultState) {
    animator->SetTrigger("Walking");
    Frames(2);
    animator->SetEnabled(false);
    // Eight more frames would have passed the step at 0.5 s, so the empty journal shows that the
    // clock stood still along with the pose.
    Frames(8);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(BodyX(), 2.25f);
    character->SetActive(false);
    // Enabling the component is not enough while its object is inactive: the pose stays at 2.25
    // through the next frames.
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_FLOAT_EQ(BodyX(), 2.25f);
    // Now both object and component are active, and the animator begins again in Idle instead of
    // resuming the walk.
    character->SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(BodyX(), 1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
    animator->speed = 2.0f;
    animator->SetTrigger("Jumping");
    // Two frames at double speed are 0.5 s of clip, the whole jump. Each frame advances 0.25 s, so
    // the two events fall in separate frames.
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(journal, (Journal{"note:top", "end:Jumping"}));
}

TEST_F(AnimatorTest, TriggersAndPlayAreCallableByName) {
    RegisterEngineComponents();
    // CallMethod goes through the type table and returns whether the call was made, which is how
    // code that knows only names can drive the animator.
    EXPECT_TRUE(animator->CallMethod("SetTrigger", "Walking"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Walking");
    EXPECT_TRUE(animator->CallMethod("Play", "Jumping"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Jumping");
}

namespace {

std::string TestData() {
    const char* dir = std::getenv("DRIFTAWAY_TEST_DATA");
    return dir ? dir : "tests/data";
}

// Reads single fields through the type table with a LoadContext like the one a scene load
// supplies, so errors can be checked without writing a whole scene.
class AnimatorFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        saved = Assets::Root();
        Assets::SetRoot(TestData());
        // The scene file, the object's path and the component stay fixed; the last entry is the
        // key, which Read fills in for each field.
        context.where = {"Scenes/Main.scene.json", "Character/Model", "Animator", ""};
    }
    void TearDown() override { Assets::SetRoot(saved); }

    // The ASSERT checks leave only this function, not the calling test. A LoadError from the
    // reader passes straight through to the caller, which the bad cases below depend on.
    void Read(Animator& animator, const char* field, const nlohmann::json& value) {
        const TypeInfo* type = TypeRegistry::Get().Find("Animator");
        ASSERT_NE(type, nullptr);
        const FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        context.where.key = field;
        info->read(animator, value, context);
    }

    std::filesystem::path saved;
    LoadContext context;
    Engine engine;
    Scene& scene = engine.scene();
};

} // namespace

TEST_F(AnimatorFieldsTest, StatesNameTheirClipFiles) {
    SceneObject* model = nullptr;
    {
        // The inner block ends the scope before the checks, so the animator starts with every
        // field already read.
        Scene::BuildScope build(scene);
        model = &scene.CreateObject("Model");
        // Arm and Hand give the clip's tracks transforms to move; Test/Wave has a track for the
        // path Arm/Hand.
        SceneObject& arm = scene.CreateObject("Arm", &model->transform());
        scene.CreateObject("Hand", &arm.transform());
        Animator& animator = model->AddComponent<Animator>();
        Read(animator, "states", nlohmann::json::parse(R"([{"name": "Still", "clip": "Test/Wave", "speed": 0.5}])"));
        Read(animator, "defaultState", "Still");
        Read(animator, "idleState", "Still");
        Read(animator, "speed", 2.0);
    }
    // The reference above ended with its block, so the component is fetched again from the model.
    Animator& animator = *model->GetComponent<Animator>();
    ASSERT_EQ(animator.States().size(), 1u);
    EXPECT_EQ(animator.States()[0].clip->name, "Wave");
    EXPECT_FLOAT_EQ(animator.States()[0].speed, 0.5f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Still");
    engine.Frame(0.25f); // a quarter of a second at half speed, twice as fast: 0.25 s of clip
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.25f);
}

TEST_F(AnimatorFieldsTest, ABadStateOrClipIsReportedWithTheSceneKeyAndTheClipKey) {
    Animator& animator = scene.CreateObject("Model").AddComponent<Animator>();
    struct Case {
        const char* states;
        std::vector<std::string> words;
    };
    // A clip's own error is wrapped in that of the scene: the first case expects the scene file
    // and the key states[0].clip as well as the clip file and the key inside it. In the third case
    // the first state is good, so the index must point at the second.
    const Case cases[] = {
        {R"([{"name": "Idle", "clip": "Test/BadKey"}])",
         {"Scenes/Main.scene.json", "'states[0].clip'", "BadKey.json", "'tracks[0].keys[1].value[1]'"}},
        {R"([{"name": "Idle", "clip": "Test/Nowhere"}])", {"'states[0].clip'", "Nowhere.json", "cannot read"}},
        {R"([{"name": "Idle", "clip": "Test/Wave"}, {"clip": "Test/Wave"}])", {"'states[1].name'"}},
        {R"([{"name": "Idle"}])", {"'states[0].clip'"}},
        {R"([{"name": "Idle", "clip": "Test/Wave", "loop": true}])", {"'states[0].loop'"}},
        {R"([{"name": "Idle", "clip": "Test/Wave", "speed": -1}])", {"'states[0].speed'"}},
    };
    for (const Case& c : cases) {
        try {
            Read(animator, "states", nlohmann::json::parse(c.states));
            ADD_FAILURE() << c.states << " was accepted";
        } catch (const LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Character/Model"), std::string::npos) << message;
            // The words are looked for one by one, so the wording and order of the message may
            // change as long as each part stays in it.
            for (const std::string& w : c.words) EXPECT_NE(message.find(w), std::string::npos) << message;
        }
    }
}

TEST_F(AnimatorFieldsTest, AnAnimatorReadFromASceneFilePlaysAndABadClipStopsTheLoad) {
    const std::string good = R"({"objects": [{"name": "Model",
        "components": [{"type": "Animator", "states": [{"name": "Idle", "clip": "Test/Wave"}]}],
        "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}]})";
    const SceneLoadResult loaded = SceneLoader::LoadSceneText(scene, good, "Scenes/Test.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
    SceneObject* arm = scene.Find("Model/Arm");
    ASSERT_NE(arm, nullptr);
    // Half a second into Test/Wave the arm is at {1, 2, -1}, the same pose the clip's own tests
    // expect from its first track.
    for (int i = 0; i < 4; ++i) engine.Frame(0.125f);
    EXPECT_TRUE(Vec3::Approximately(arm->transform().LocalPosition(), {1, 2, -1}));

    // The same clip error must also come out of a full scene load, this time as text in the result
    // and not as an exception.
    const std::string bad = R"({"objects": [{"name": "Other",
        "components": [{"type": "Animator", "states": [{"name": "Idle", "clip": "Test/BadKey"}]}]}]})";
    const SceneLoadResult failed = SceneLoader::LoadSceneText(scene, bad, "Scenes/Bad.scene.json");
    ASSERT_FALSE(failed);
    for (const char* word :
         {"Scenes/Bad.scene.json", "Other", "Animator", "states[0].clip", "BadKey.json", "tracks[0].keys[1].value[1]"})
        EXPECT_NE(failed.error.find(word), std::string::npos) << failed.error;
    // A failed load leaves none of its objects behind in the scene.
    EXPECT_EQ(scene.Find("Other"), nullptr);
}

TEST_F(AnimatorTest, AnInstantiatedCopyAnimatesItsOwnTransforms) {
    animator->SetTrigger("Walking");
    Frames(2);
    // The copy has to find its tracks' transforms below itself; if it kept those of the original,
    // both animators would pose the same body.
    SceneObject& copy = scene.Instantiate(*character);
    Animator* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    Transform* copiedBody = copy.transform().Find("Body");
    ASSERT_NE(copiedBody, nullptr);
    // The copy starts in its default state even though the original was walking when it was
    // copied.
    EXPECT_EQ(copied->GetCurrentStateName(), "Idle");
    copied->SetTrigger("Jumping");
    Frames(2);
    // The copy is 0.25 s into a jump of 0.5 s, so its body is half lifted, while the original has
    // walked for four frames in all, from 2 to 2.5.
    EXPECT_FLOAT_EQ(copiedBody->LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f); // the original walks on undisturbed
    EXPECT_FLOAT_EQ(BodyY(), 0.0f);
}
