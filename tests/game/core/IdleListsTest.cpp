#include "game/core/IdleLists.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace {

class Pooled : public engine::Component {};

struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// An instance is handed out only while it is idle: one made active again while in its
// list would go to a second user.
TEST(IdleListsTest, AnIdleInstanceThatIsInPlayIsNotHandedOut) {
    if (!DRIFTAWAY_CHECKS) GTEST_SKIP() << "checks are off in this build";
    const engine::CheckHandler before =
        engine::SetCheckHandler([](const char* message, const char*, int) { throw Broken(message); });
    engine::Engine engine;
    game::IdleLists<int, Pooled> idle;
    Pooled& first = engine.scene().CreateObject("first").AddComponent<Pooled>();
    Pooled& second = engine.scene().CreateObject("second").AddComponent<Pooled>();
    idle.Put(0, first);
    idle.Put(0, second);
    first.sceneObject().SetActive(false);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(idle.Take(0), &first);
    second.sceneObject().SetActive(true); // in play, though still in the list
    std::string broken;
    try {
        idle.Take(0);
    } catch (const Broken& b) {
        broken = b.what();
    }
    EXPECT_EQ(broken, "an idle instance that is in play");
    engine::SetCheckHandler(before);
}
