/*
 * Drops logs on an otherwise empty sea, starts ripples beside them and judges the push by the
 * velocity the logs end up with. The fixture fills the two managers first, because the helpers
 * reach them through their static instances. Time passes only through Frames, so each check
 * depends on how many frames ran before it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SeaFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/presentation/EffectManager.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"
#include "game/world/Ripple.h"

using namespace game;
using engine::Vec3;

namespace {

// The shipped ripple and log templates on an empty sea.
class RippleTest : public SeaFixture {
protected:
    void SetUp() override {
        SeaFixture::SetUp();
        engine::LoadContext context;
        EffectManager& effects = scene.CreateObject("EffectManager").AddComponent<EffectManager>();
        // The lists are filled from JSON through the type registry's field readers, so the
        // managers get their templates without a scene file.
        engine::TypeRegistry::Get().Find<EffectManager>()->FindField("effects")->read(
            effects, nlohmann::json::array({"Effects/Ripple"}), context);
        ObjectManager& objects = scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        engine::TypeRegistry::Get().Find<ObjectManager>()->FindField("objects")->read(
            objects, nlohmann::json::array({"Objects/Log"}), context);
    }
    FlowObject& LogAt(Vec3 at) {
        auto* log = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Log));
        log->Initialize({Vec3{}});
        // Spin is cleared and the position set after Initialize, so the log starts from exactly
        // the place the test asked for.
        log->Rigidbody()->SetAngularVelocity({});
        log->transform().SetPosition(at);
        return *log;
    }
    Ripple& RippleAt(Vec3 at) {
        EffectManager::instance()->GenerateEffect(EffectType::Ripple, at);
        // Takes the last ripple found, which is the new one as long as no other is alive.
        return *scene.FindComponents<Ripple>().back();
    }
};

} // namespace

TEST_F(RippleTest, AFloatingObjectIsPushedAwayFromTheCentreOnce) {
    FlowObject& log = LogAt({3, 0.1f, 0});
    Frames(2);
    RippleAt({0, 0, 0});
    Frames(40);
    const Vec3 v = log.Rigidbody()->Velocity();
    EXPECT_GT(v.x, 0.3f) << "away from the centre";
    // The log lies on the x axis from the centre, so a radial push has no z part.
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
    // One push only: the drag alone slows it from here on while the ripple lives.
    const float speed = v.Length();
    Frames(10);
    EXPECT_LT(log.Rigidbody()->Velocity().Length(), speed);
}

TEST_F(RippleTest, TheStrengthFallsAlongTheCurveAsTheRadiusGrows) {
    Ripple& ripple = RippleAt({0, 0, 0});
    const float start = ripple.RipplePower();
    Frames(12);
    const float middle = ripple.RipplePower();
    Frames(60);
    // Read 72 frames after the start, when the strength has fallen from 160 to 20.
    const float end = ripple.RipplePower();
    EXPECT_GT(start, middle);
    EXPECT_GT(middle, end);
    EXPECT_FLOAT_EQ(start, 160.0f) << "the shipped ripple's strongest push";
    EXPECT_FLOAT_EQ(end, 20.0f);
}

TEST_F(RippleTest, ANearObjectIsPushedHarderThanAFarOne) {
    FlowObject& near = LogAt({1.5f, 0.1f, 0});
    // On the opposite side from the near log, so the two pushes must differ in sign as well as
    // size.
    FlowObject& far = LogAt({-4.0f, 0.1f, 0});
    Frames(2);
    RippleAt({0, 0, 0});
    Frames(60);
    EXPECT_GT(near.Rigidbody()->Velocity().x, 0.0f);
    EXPECT_LT(far.Rigidbody()->Velocity().x, 0.0f);
    EXPECT_GT(near.Rigidbody()->Velocity().Length(), far.Rigidbody()->Velocity().Length());
}

TEST_F(RippleTest, ARippleTakenAgainFromThePoolPushesAgain) {
    FlowObject& log = LogAt({2, 0.1f, 0});
    Frames(2);
    RippleAt({0, 0, 0});
    Frames(90); // pushed, and the ripple went back to its pool
    // Without this reset, speed left from the first push could satisfy the last velocity check.
    log.Rigidbody()->SetVelocity({});
    log.transform().SetPosition({2, 0.1f, 0});
    RippleAt({0, 0, 0});
    Frames(40);
    EXPECT_GT(log.Rigidbody()->Velocity().x, 0.3f);
    EXPECT_EQ(scene.FindComponents<Ripple>(true).size(), 1u) << "the same instance served both touches";
}
