/*
 * Drives a scene through whole engine frames and compares the order in which component handlers
 * ran with the expected order. Recorder components append a line per handler to one shared
 * journal, and the tests compare that journal as a list, so a missing, extra or misplaced call
 * fails. The fixture empties the journal before each test, and tests empty it again once their
 * setup has run, to look at one stretch of calls alone. Time settings are static and outlive the
 * engine of a test, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

// Lives outside the components, so entries written by OnDisable and OnDestroy can still be read
// after their writer is gone.
std::vector<std::string> journal;

// Writes every handler it gets into the journal.
class Recorder : public Component {
public:
    std::string label = "r";
    void OnCreate() override { journal.push_back(label + ".OnCreate"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override {
        if (logTicks) journal.push_back(label + ".FixedUpdate");
    }
    void Update() override {
        if (logTicks) journal.push_back(label + ".Update");
    }
    void LateUpdate() override {
        if (logTicks) journal.push_back(label + ".LateUpdate");
    }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    void OnApplicationQuit() override { journal.push_back(label + ".OnApplicationQuit"); }
    void OnApplicationPause(bool paused) override {
        journal.push_back(label + (paused ? ".OnApplicationPause(true)" : ".OnApplicationPause(false)"));
    }
    // Off by default, so that frames run just to reach Start or a deferred destruction add no tick
    // entries to the journal.
    bool logTicks = false;
};

// The label and the tick flag are set before Attach, because on an active object Attach runs
// OnCreate and OnEnable at once. With AddComponent those two entries would carry the default label
// "r".
Recorder& AddRecorder(SceneObject& o, std::string label, bool ticks = false) {
    auto r = std::make_unique<Recorder>();
    r->label = std::move(label);
    r->logTicks = ticks;
    return static_cast<Recorder&>(o.Attach(std::move(r)));
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
    Scene& scene = engine.scene();
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(LifecycleTest, LoadedObjectsCreateThenEnableInSceneOrderBeforeAnyStart) {
    {
        // Holds back the handlers until the scope closes; the inner braces make that happen before
        // the journal is compared.
        Scene::BuildScope build(scene);
        SceneObject& a = scene.CreateObject("a");
        AddRecorder(a, "a");
        SceneObject& b = scene.CreateObject("b", &a.transform());
        AddRecorder(b, "b");
        EXPECT_TRUE(journal.empty()) << "no handler runs while the scene is being built";
    }
    // Each object finishes its create and enable pair before the next begins: b is not yet created
    // when a is enabled.
    EXPECT_EQ(journal, (Journal{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"}));
    journal.clear();
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    AddRecorder(scene.CreateObject("a"), "a", true);
    journal.clear();
    Time::fixedDeltaTime = 1.0f; // no fixed step in these frames
    engine.Frame(Engine::HeadlessFrame);
    engine.Frame(Engine::HeadlessFrame);
    // Put back before the comparison, since the step length is static and later tests count on
    // 0.02 s.
    Time::fixedDeltaTime = 0.02f;
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsAreCreatedWhenFirstActivated) {
    SceneObject& parent = scene.CreateObject("parent");
    // The child keeps its own active flag; the inactive parent alone is enough to hold back its
    // component's OnCreate.
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("child", &parent.transform());
    AddRecorder(child, "c");
    EXPECT_TRUE(journal.empty());
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnCreate", "c.OnEnable"}));
    // A second round of sleeping and waking gives OnDisable and OnEnable but no second OnCreate.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnCreate", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    // A child whose own flag is off stays asleep when its parent wakes.
    journal.clear();
    // This line gives the one OnDisable expected below. The parent going off and on afterwards
    // adds nothing, as the child is already asleep by its own flag.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentsAddedAtRunTimeAreCreatedAtOnceAndStartBeforeTheirFirstUpdate) {
    SceneObject& o = scene.CreateObject("o");
    engine.Frame(Engine::HeadlessFrame);
    Recorder& r = AddRecorder(o, "late", true);
    // Both handlers have run before Attach returned, with no frame in between; Start waits for the
    // next frame.
    EXPECT_EQ(journal, (Journal{"late.OnCreate", "late.OnEnable"}));
    journal.clear();
    Time::fixedDeltaTime = 1.0f;
    engine.Frame(Engine::HeadlessFrame);
    Time::fixedDeltaTime = 0.02f;
    EXPECT_EQ(journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}));
    // Disabled: no ticks and a disable handler; the object stays active.
    journal.clear();
    r.SetEnabled(false);
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(journal, (Journal{"late.OnDisable"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringAFixedStepStartsInTheNextFrame) {
    class Spawner : public Component {
    public:
        // The null test makes one recorder only, however many fixed steps follow.
        void FixedUpdate() override {
            if (!made) made = &AddRecorder(sceneObject(), "made", true);
        }
        Recorder* made = nullptr;
    };
    SceneObject& o = scene.CreateObject("o");
    Spawner& spawner = o.AddComponent<Spawner>();
    // A frame of no time still runs the pending starts, so the spawner is ready and the next frame
    // of 0.02 s gives exactly one fixed step.
    engine.Frame(0.0f); // started, no fixed step yet
    journal.clear();
    engine.Frame(0.02f);
    ASSERT_NE(spawner.made, nullptr);
    // The recorder is made in the fixed step, after this frame's starts have run. Without its
    // Start it must not get Update or LateUpdate either, although those stages are still to come.
    EXPECT_EQ(journal, (Journal{"made.OnCreate", "made.OnEnable"})) << "no start nor update in the frame it was made";
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"made.Start", "made.FixedUpdate", "made.Update", "made.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    SceneObject& o = scene.CreateObject("o");
    Recorder& r = AddRecorder(o, "r");
    // Disabled before a frame has run, so its Start is still pending; the frame below must skip it
    // without using it up.
    r.SetEnabled(false);
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(journal, (Journal{"r.OnCreate", "r.OnEnable", "r.OnDisable"}));
    journal.clear();
    r.SetEnabled(true);
    engine.Frame(Engine::HeadlessFrame);
    // OnEnable comes from SetEnabled itself, Start from the frame after it.
    EXPECT_EQ(journal, (Journal{"r.OnEnable", "r.Start"}));
}

TEST_F(LifecycleTest, FrameOrderFixedStepsBeforeUpdateEndOfFrameRoutinesLast) {
    class Marker : public Component {
    public:
        void Start() override { StartRoutine(AtEndOfFrames()); }
        // Each pass waits for the end of a frame, writes one entry and waits again, so every frame
        // gives one "EndOfFrame". The loop has no exit of its own.
        Routine AtEndOfFrames() {
            for (;;) {
                co_await WaitEndOfFrame{};
                journal.push_back("EndOfFrame");
            }
        }
    };
    SceneObject& o = scene.CreateObject("o");
    AddRecorder(o, "r", true);
    o.AddComponent<Marker>();
    // Uses up both Start calls and the first ticks, so the journal below holds one ordinary frame.
    engine.Frame(Engine::HeadlessFrame);
    journal.clear();
    // 1/60 s left over from the first frame and 0.03 s more: two fixed steps of 0.02 s.
    engine.Frame(0.03f);
    EXPECT_EQ(journal, (Journal{"r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate", "EndOfFrame"}));
}

TEST_F(LifecycleTest, EachComponentGetsTheFrameHandlersItHasAndOnlyThose) {
    // A type without a handler of its own is dropped from that stage after its first
    // frame; the others, one stage each and one inherited, keep theirs.
    class Fixed : public Component {
    public:
        void FixedUpdate() override { journal.push_back(sceneObject().Name() + ".FixedUpdate"); }
    };
    // Overrides LateUpdate and inherits FixedUpdate, so a test for a type's own handlers has to
    // see those of its base class too.
    class FixedAndLate : public Fixed {
    public:
        void LateUpdate() override { journal.push_back(sceneObject().Name() + ".LateUpdate"); }
    };
    class Updating : public Component {
    public:
        void Update() override { journal.push_back(sceneObject().Name() + ".Update"); }
    };
    scene.CreateObject("f").AddComponent<FixedAndLate>();
    scene.CreateObject("u").AddComponent<Updating>();
    // Leaves 1/60 s over, less than a fixed step. Each frame of 0.02 s below then has about 0.037
    // s to spend: one step of 0.02 s, and about 0.017 s left again.
    engine.Frame(Engine::HeadlessFrame);
    // Several frames, because a handler wrongly dropped after its first call would still show up
    // in the first of them.
    for (int frame = 0; frame < 3; ++frame) {
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(journal, (Journal{"f.FixedUpdate", "u.Update", "f.LateUpdate"})) << "frame " << frame;
    }
}

TEST_F(LifecycleTest, StagesTickInCreationOrderWhenComponentsStartedInAnotherOrder) {
    // b wakes two frames after a and c; d is destroyed by c mid-stage; e, made by c's
    // update, first ticks in the next frame.
    class Destroyer : public Component {
    public:
        // Acts once: the victim is cleared after its destruction, so later updates return at the
        // top and make no second "e".
        void Update() override {
            if (!victim) return;
            scene().DestroyImmediate(*victim);
            victim = nullptr;
            AddRecorder(scene().CreateObject("e"), "e", true);
        }
        SceneObject* victim = nullptr;
    };
    AddRecorder(scene.CreateObject("a"), "a", true);
    SceneObject& b = scene.CreateObject("b");
    b.SetActive(false);
    AddRecorder(b, "b", true);
    SceneObject& c = scene.CreateObject("c");
    AddRecorder(c, "c", true);
    // Added after c's recorder, so "c.Update" is in the journal before the destruction starts.
    Destroyer& destroyer = c.AddComponent<Destroyer>();
    SceneObject& d = scene.CreateObject("d");
    AddRecorder(d, "d", true);
    Time::fixedDeltaTime = 1.0f; // no fixed step in these frames
    engine.Frame(Engine::HeadlessFrame);
    engine.Frame(Engine::HeadlessFrame);
    b.SetActive(true);
    journal.clear();
    engine.Frame(Engine::HeadlessFrame);
    // b starts last, yet ticks between a and c, where its creation puts it.
    EXPECT_EQ(journal, (Journal{"b.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate",
                                "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    destroyer.victim = &d;
    journal.clear();
    engine.Frame(Engine::HeadlessFrame);
    // d is destroyed before its turn in the running stage, so it has no "d.Update". e is created
    // and enabled at once but gets neither Update nor LateUpdate in this frame.
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "c.Update", "d.OnDisable", "d.OnDestroy", "e.OnCreate",
                                "e.OnEnable", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    journal.clear();
    engine.Frame(Engine::HeadlessFrame);
    Time::fixedDeltaTime = 0.02f;
    // e starts ahead of the updates and takes its place behind c, while the gap left by d closes.
    EXPECT_EQ(journal, (Journal{"e.Start", "a.Update", "b.Update", "c.Update", "e.Update", "a.LateUpdate",
                                "b.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAtOneFiftiethOfASecond) {
    int steps = 0;
    class Counter : public Component {
    public:
        int* steps = nullptr;
        void FixedUpdate() override { ++*steps; }
    };
    scene.CreateObject("o").AddComponent<Counter>().steps = &steps;
    // 60 frames of 1/60 s make one second, which is 50 steps of 0.02 s; rounding may move a step
    // across the end, hence the tolerance of one.
    for (int i = 0; i < 60; ++i) engine.Frame(Engine::HeadlessFrame);
    EXPECT_NEAR(steps, 50, 1);
    // A long frame runs at most 0.33 s of steps, also at a faster time scale.
    for (float scale : {1.0f, 3.0f}) {
        Time::timeScale = scale;
        steps = 0;
        engine.Frame(5.0f);
        // 0.33 s holds 16 whole steps of 0.02 s, and time left over from earlier frames can
        // complete a 17th. At time scale 3 the same bound holds, so the limit is on scaled time.
        EXPECT_LE(steps, 17) << "time scale " << scale;
    }
    Time::timeScale = 1.0f;
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenTestFalse) {
    SceneObject& o = scene.CreateObject("o");
    SceneObject& child = scene.CreateObject("child", &o.transform());
    Recorder& r = AddRecorder(child, "c");
    // One handle each to the object, to a component below it and to a child's transform:
    // destroying the root of the subtree has to clear all three.
    Ref<SceneObject> ref(o);
    Ref<Recorder> rec(r);
    Ref<Transform> childTransform(child.transform());
    engine.Frame(Engine::HeadlessFrame);
    journal.clear();

    // Only marks the object; the handlers run and the handles turn false in the frame below.
    o.Destroy();
    EXPECT_TRUE(ref) << "deferred destruction leaves the object alive for the rest of the frame";
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateFromInsideAHandlerIsSafe) {
    class SelfDestruct : public Component {
    public:
        // Runs inside AddComponent, so the object is gone by the time that call returns. The
        // caller below therefore uses neither its result nor the object again.
        void OnCreate() override { scene().DestroyImmediate(sceneObject()); }
    };
    SceneObject& o = scene.CreateObject("o");
    AddRecorder(o, "before");
    o.AddComponent<SelfDestruct>();
    // The recorder was already enabled, so it leaves through OnDisable and OnDestroy, in the
    // middle of the other component's creation.
    EXPECT_EQ(journal, (Journal{"before.OnCreate", "before.OnEnable", "before.OnDisable", "before.OnDestroy"}));
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(LifecycleTest, QuitTellsEveryComponentThenTearsDown) {
    AddRecorder(scene.CreateObject("a"), "a");
    engine.Frame(Engine::HeadlessFrame);
    journal.clear();
    engine.Quit();
    // OnApplicationQuit arrives while the component is still enabled, ahead of the teardown's own
    // handlers.
    EXPECT_EQ(journal, (Journal{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, PauseAndResumeReachEveryCreatedComponentInOrder) {
    AddRecorder(scene.CreateObject("a"), "a");
    SceneObject& idle = scene.CreateObject("idle");
    idle.SetActive(false);
    // Attached to an inactive object, so its OnCreate has not run and neither pause nor resume may
    // reach it.
    AddRecorder(idle, "never-created");
    SceneObject& asleep = scene.CreateObject("asleep");
    AddRecorder(asleep, "b");
    // Put to sleep after its component was created. Such a component still hears of pause and
    // resume, unlike one that was never created.
    asleep.SetActive(false);
    journal.clear();
    engine.ApplicationPause(true);
    engine.ApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"a.OnApplicationPause(true)", "b.OnApplicationPause(true)",
                                "a.OnApplicationPause(false)", "b.OnApplicationPause(false)"}));
}

TEST_F(LifecycleTest, FindComponentReturnsTheFirstOnAnActiveObject) {
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    AddRecorder(hidden, "h");
    // The hidden recorder exists, but the plain search passes over inactive objects.
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
    Recorder& a = AddRecorder(scene.CreateObject("a"), "a");
    AddRecorder(scene.CreateObject("b"), "b");
    EXPECT_EQ(scene.FindComponent<Recorder>(), &a);
    EXPECT_EQ(scene.FindComponents<Recorder>().size(), 2u);
    // Passing true adds the hidden one to a and b: three instead of two.
    EXPECT_EQ(scene.FindComponents<Recorder>(true).size(), 3u);
}

TEST_F(LifecycleTest, ComponentLookupsOnParentsAndChildren) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& mid = scene.CreateObject("mid", &root.transform());
    SceneObject& leaf = scene.CreateObject("leaf", &mid.transform());
    Recorder& top = AddRecorder(root, "top");
    Recorder& bottom = AddRecorder(leaf, "bottom");
    // The search upwards begins at the object itself, so leaf finds its own component before the
    // one on root; mid has none and goes on to root.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &bottom);
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &top);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &bottom);
    leaf.SetActive(false);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);
    // Passing true lets the search downwards see the sleeping leaf again.
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &bottom);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, AComponentAddedDuringABuildToAnOlderObjectWakesWhenTheBuildEnds) {
    SceneObject& old = scene.CreateObject("old");
    {
        // The scope holds back components by when they are added, not by when their object was
        // made: "old" was awake before the build began.
        Scene::BuildScope build(scene);
        AddRecorder(old, "late");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"late.OnCreate", "late.OnEnable"}));
}

namespace {

// Destroys itself at once from inside one of its own handlers.
class SelfDestructIn : public Component {
public:
    enum class Handler { OnCreate, OnDisable, OnDestroy } handler = Handler::OnDestroy;
    void OnCreate() override { Maybe(Handler::OnCreate); }
    void OnDisable() override { Maybe(Handler::OnDisable); }
    void OnDestroy() override { Maybe(Handler::OnDestroy); }

private:
    void Maybe(Handler now) {
        // Destroys the component alone, not its object, while one of its handlers is still
        // running; nothing here touches the component afterwards.
        if (now == handler) scene().DestroyImmediate(*this);
    }
};

} // namespace

TEST_F(LifecycleTest, AComponentDestroyedAtOnceInsideAHandlerLeavesTheOthersTheirHandlers) {
    using Handler = SelfDestructIn::Handler;
    struct Case {
        Handler handler;
        // Sets off the handler under test, after both components are in place and the journal is
        // empty.
        void (*act)(Scene&, SceneObject&);
        Journal expected;
    };
    const Case cases[] = {
        {Handler::OnCreate, [](Scene&, SceneObject& o) { o.SetActive(true); }, {"next.OnCreate", "next.OnEnable"}},
        {Handler::OnDisable, [](Scene&, SceneObject& o) { o.SetActive(false); }, {"next.OnDisable"}},
        {Handler::OnDestroy,
         [](Scene& s, SceneObject& o) { s.DestroyImmediate(o); },
         {"next.OnDisable", "next.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SceneObject& o = scene.CreateObject("o");
        // On an active object OnCreate would run inside AddComponent, before the handler is chosen
        // on the next line. Asleep, it waits until the case activates the object.
        if (c.handler == Handler::OnCreate) o.SetActive(false);
        o.AddComponent<SelfDestructIn>().handler = c.handler;
        // Added second, so it stands behind the component that removes itself. A walk over the
        // components that loses its place on that removal would skip this one.
        AddRecorder(o, "next");
        journal.clear();
        c.act(scene, o);
        EXPECT_EQ(journal, c.expected) << "case " << int(c.handler);
        scene.DestroyImmediate(o);
        engine.Frame(Engine::HeadlessFrame);
    }
}

TEST_F(LifecycleTest, AColliderAfterAComponentThatDestroysItselfLeavesThePhysicsWorld) {
    SceneObject& o = scene.CreateObject("o");
    // Keeps the default handler, OnDestroy, and stands ahead of the collider in the object's
    // destruction.
    o.AddComponent<SelfDestructIn>();
    o.AddComponent<BoxCollider>();
    const Ray down{{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    engine.Frame(Engine::HeadlessFrame);
    // Shows that the ray meets the box while it exists, so the empty result at the end means the
    // collider has left.
    ASSERT_EQ(scene.Physics().RayCastAll(down, 10.0f).size(), 1u);
    o.Destroy();
    engine.Frame(Engine::HeadlessFrame);
    engine.Frame(Engine::HeadlessFrame);
    EXPECT_TRUE(scene.Physics().RayCastAll(down, 10.0f).empty());
}

namespace {

// On its way out, leaves a new root behind, and a sibling under its own parent.
class LeavesObjectsBehind : public Component {
public:
    void OnDestroy() override {
        // The cast gives the first pair the type Transform* for its second half, which the entry
        // with the parent has to share; a bare nullptr would have a type of its own.
        for (auto [name, parent] : {std::pair{"left", (Transform*)nullptr}, {"sibling", transform().Parent()}}) {
            SceneObject& left = scene().CreateObject(name, parent);
            left.AddComponent<BoxCollider>();
            AddRecorder(left, name);
        }
    }
};

} // namespace

TEST_F(LifecycleTest, ObjectsMadeByDestructionHandlersGoTooWithTheirHandlers) {
    SceneObject& root = scene.CreateObject("root");
    // Placed under root, so that the sibling it makes lands under a parent that is itself being
    // torn down.
    scene.CreateObject("o", &root.transform()).AddComponent<LeavesObjectsBehind>();
    engine.Frame(Engine::HeadlessFrame);
    journal.clear();
    engine.NewScene(); // tears the old scene down, its physics world last
    // Both objects wake in the middle of the teardown and still get a full set of handlers. The
    // sibling, inside the subtree of root, goes before "left", which became a root of its own.
    EXPECT_EQ(journal, (Journal{"left.OnCreate", "left.OnEnable", "sibling.OnCreate", "sibling.OnEnable",
                                "sibling.OnDisable", "sibling.OnDestroy", "left.OnDisable", "left.OnDestroy"}));
}
