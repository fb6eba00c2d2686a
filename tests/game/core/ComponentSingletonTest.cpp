/*
 * Checks two kinds of singleton: a scene component that is found or created on lookup, and a plain
 * object built on first access. Component lookups use the registered instance, then search the
 * scene, then create an object, unless the application has quit. IsInstance only tells whether one
 * is registered and does not search.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/Singleton.h"
#include "game/data/CSVReader.h"

using namespace game;

namespace {

// Counts its Init calls, so the tests can see that a lookup runs the derived Init and not just the
// base's.
class Radio : public ComponentSingleton<Radio> {
public:
    int inits = 0;
    void Init() override {
        ComponentSingleton::Init();
        ++inits;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        // The object that a lookup creates for a Radio is expected to bear this same name.
        engine::TypeRegistry::Get().Register<Radio>("Radio");
    }
    engine::Engine engine;
    // Bound from engine, which therefore has to be declared first.
    engine::Scene& scene = engine.scene();
};

} // namespace

TEST_F(SingletonTest, ALookupBeforeTheCreationHandlerFindsTheSceneComponentAndInitialisesIt) {
    Radio* radio = nullptr;
    {
        // While this scope is open the creation handler has not run, so InstanceID is still 0. The
        // lookup has to find the component by searching the scene and initialise it itself.
        engine::Scene::BuildScope build(scene);
        radio = &scene.CreateObject("radio").AddComponent<Radio>();
        EXPECT_EQ(radio->InstanceID, 0);
        EXPECT_EQ(Radio::instance(), radio);
        EXPECT_EQ(radio->InstanceID, radio->GetInstanceID());
        EXPECT_EQ(radio->inits, 1) << "the type's own additions to Init run";
    }
    EXPECT_EQ(Radio::instance(), radio) << "its own creation handler later changes nothing";
    EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST_F(SingletonTest, AManagerTheSceneLacksIsCreatedOnItsFirstLookup) {
    EXPECT_FALSE(CSVReader::IsInstance());
    CSVReader* reader = CSVReader::instance();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->sceneObject().Name(), "CSVReader");
    EXPECT_EQ(reader->sceneObject().Components().size(), 1u);
    EXPECT_EQ(CSVReader::instance(), reader);
    EXPECT_TRUE(CSVReader::IsInstance());
    EXPECT_NE(reader->InstanceID, 0);
}

TEST_F(SingletonTest, ASecondComponentLosesItsWholeObjectAtOnce) {
    Radio& first = scene.CreateObject("first").AddComponent<Radio>();
    engine::SceneObject& second = scene.CreateObject("second");
    engine::SceneObject& child = scene.CreateObject("child", &second.transform());
    // The plain references dangle once the objects are destroyed; these Refs turn false instead
    // and can still be tested.
    engine::Ref<engine::SceneObject> secondRef(second), childRef(child);
    // Outside a build scope the creation handler runs within this call. It finds the first Radio
    // registered and destroys its own object, child included.
    second.AddComponent<Radio>();
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Radio::instance(), &first);
}

TEST_F(SingletonTest, DestroyingTheRegisteredComponentMakesTheNextLookupSearchAgain) {
    Radio& first = scene.CreateObject("first").AddComponent<Radio>();
    engine::SceneObject& spare = scene.CreateObject("spare");
    // On an inactive object the second Radio does not take part as a duplicate, so its object
    // survives until it is needed.
    spare.SetActive(false);
    Radio& waiting = spare.AddComponent<Radio>();
    scene.DestroyImmediate(first.sceneObject());
    EXPECT_FALSE(Radio::IsInstance());
    spare.SetActive(true);
    EXPECT_EQ(Radio::instance(), &waiting);
    scene.DestroyImmediate(spare);
    Radio* made = Radio::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sceneObject().Name(), "Radio");
}

TEST_F(SingletonTest, AfterQuitALookupThatFindsNothingLogsAndCreatesNothing) {
    CSVReader::instance();
    // Quitting clears the registration but leaves the component alive, so the next lookup can
    // still find it by search.
    scene.ApplicationQuit();
    EXPECT_FALSE(CSVReader::IsInstance());
    EXPECT_NE(CSVReader::instance(), nullptr) << "the live component is found again";
    scene.DestroyImmediate(CSVReader::instance()->sceneObject());
    // Counted after the destruction, so that an object created by the failing lookup would show
    // up.
    const int objects = scene.ObjectCount();
    engine::Log::Capture log;
    EXPECT_EQ(CSVReader::instance(), nullptr);
    EXPECT_TRUE(log.Contains("ComponentSingleton Instance Init ERROR - CSVReader"));
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(SingletonTest, TheBaseLoadCompletesBeforeItReturns) {
    bool completed = false;
    Radio::instance()->Load([&] { completed = true; });
    EXPECT_TRUE(completed);
}

namespace {
struct Service {
    static inline std::atomic<int> made{0};
    Service() { ++made; }
};
// The first construction in the process throws and later ones succeed; the counter goes up in both
// cases.
struct Fragile {
    static inline int attempts = 0;
    Fragile() {
        if (attempts++ == 0) throw std::runtime_error("not yet");
    }
};
} // namespace

TEST(PlainSingletonTest, TwoThreadsGetOneAndTheSameInstance) {
    std::vector<Service*> seen(8);
    std::vector<std::thread> threads;
    // Eight threads race for the first access. Each writes its own element of seen, which needs no
    // lock, and the joins make the results ready to read.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &Singleton<Service>::instance(); });
    for (auto& t : threads) t.join();
    for (Service* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(Service::made.load(), 1);
}

TEST(PlainSingletonTest, AThrowingConstructorStoresNothingAndTheNextAccessTriesAgain) {
    EXPECT_THROW(Singleton<Fragile>::instance(), std::runtime_error);
    Fragile& second = Singleton<Fragile>::instance();
    // This third access returns the stored object without constructing again, which is why
    // attempts stays at 2.
    EXPECT_EQ(&Singleton<Fragile>::instance(), &second);
    EXPECT_EQ(Fragile::attempts, 2);
}
