// Broken promises of the engine's contracts are caught where they happen, with what broke,
// before anything reads memory it should not.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Check.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace engine_test {
// Both twins are empty, so the name they are registered under is the one thing that can clash.
class FirstOfTwins : public Component {};
class SecondOfTwins : public Component {};
} // namespace engine_test

template <> struct engine::Fields<engine_test::FirstOfTwins> {
    static void Declare(TypeBuilder<engine_test::FirstOfTwins>&) {}
};
template <> struct engine::Fields<engine_test::SecondOfTwins> {
    static void Declare(TypeBuilder<engine_test::SecondOfTwins>&) {}
};

namespace {

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BrokenPromiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DRIFTAWAY_CHECKS) GTEST_SKIP() << "checks are off in this build";
        // Throwing leaves the checked function at the failed check, so the statements behind it,
        // such as a read through a dead pointer, do not run.
        before = SetCheckHandler([](const char* message, const char*, int) { throw Broken(message); });
    }
    void TearDown() override { SetCheckHandler(before); }
    // The message of the check that the call broke, "" when none did.
    template <class Call> static std::string BrokenBy(Call call) {
        // Only Broken is caught here; an exception of another type passes through and fails the
        // test instead of being taken for a broken check.
        try {
            call();
        } catch (const Broken& broken) {
            return broken.what();
        }
        return "";
    }

    // Keeps the handler that was installed before the test, so that TearDown can put it back and
    // the throwing one does not stay on for later tests.
    CheckHandler before = nullptr;
    Engine engine;
    Scene& scene = engine.scene();
};

} // namespace

TEST_F(BrokenPromiseTest, ADestroyedObjectUsedThroughItsHandle) {
    SceneObject& object = scene.CreateObject("gone");
    Ref<SceneObject> handle(object);
    EXPECT_EQ(BrokenBy([&] { (void)handle->Name(); }), "");
    scene.DestroyImmediate(object);
    EXPECT_EQ(BrokenBy([&] { (void)handle->Name(); }), "use of a destroyed object through its handle");
    // A handle that was never set gives the same message as one whose object is gone.
    EXPECT_EQ(BrokenBy([&] { (void)(*Ref<SceneObject>()).Name(); }), "use of a destroyed object through its handle");
}

TEST_F(BrokenPromiseTest, TwoComponentTypesOfOneName) {
    TypeRegistry::Get().Register<engine_test::FirstOfTwins>("Twin");
    EXPECT_EQ(BrokenBy([] { TypeRegistry::Get().Register<engine_test::FirstOfTwins>("Twin"); }), "")
        << "the same type again keeps its first table";
    // The clash is found by comparing types under one name: the same type passed a moment ago,
    // another one does not.
    EXPECT_EQ(BrokenBy([] { TypeRegistry::Get().Register<engine_test::SecondOfTwins>("Twin"); }),
              "two component types share a name");
}

TEST_F(BrokenPromiseTest, AComponentThatIsOnNoObject) {
    // Built on the stack, without Attach or AddComponent, so no object owns it.
    BoxCollider loose;
    EXPECT_EQ(BrokenBy([&] { (void)loose.sceneObject(); }), "a component that is on no object");
    EXPECT_EQ(BrokenBy([&] { (void)loose.transform(); }), "a component that is on no object");
}
