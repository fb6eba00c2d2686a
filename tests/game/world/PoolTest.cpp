/*
 * Checks the effect and object pools: how instances are handed out, taken back and used again.
 * Idle instances wait in a queue for each kind, so the one returned first goes out first, and a
 * new one is made only when that queue is empty. The later tests follow a floating object through
 * its spawn, its collection and a push, with care for callbacks left over from an earlier use.
 * Frames runs at 60 to the second.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SeaFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/presentation/EffectManager.h"
#include "game/ui/Tween.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

using namespace game;

namespace {

class PoolTest : public SeaFixture {
protected:
    void SetUp() override {
        SeaFixture::SetUp();
        engine::SceneObject& effects = scene.CreateObject("EffectManager");
        effects.AddComponent<EffectManager>();
        engine::SceneObject& objects = scene.CreateObject("ObjectManager");
        objects.AddComponent<ObjectManager>();
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find<EffectManager>();
        engine::LoadContext context;
        // The fields are filled through the type registry, as a scene load would do it, with just
        // the templates these tests need. One effect and two object kinds exist here; asking for
        // another kind gives null.
        type->FindField("effects")->read(*EffectManager::instance(), nlohmann::json::array({"Effects/Ripple"}),
                                         context);
        type = engine::TypeRegistry::Get().Find<ObjectManager>();
        type->FindField("objects")->read(*ObjectManager::instance(),
                                         nlohmann::json::array({"Objects/Log", "Objects/Lifesaver"}), context);
    }
    // FindComponents leaves out inactive objects unless it is passed true, so idle effects do not
    // appear here.
    std::vector<Effect*> ActiveRipples() {
        std::vector<Effect*> active;
        for (Effect* e : scene.FindComponents<Effect>()) active.push_back(e);
        return active;
    }
};

} // namespace

TEST_F(PoolTest, EffectsAreReusedOldestReturnedFirstAndNeverGrowPastThePeak) {
    EffectManager& pool = *EffectManager::instance();
    // Nothing is idle yet, so both requests have to make an instance.
    pool.GenerateEffect(EffectType::Ripple, {1, 0, 0});
    pool.GenerateEffect(EffectType::Ripple, {2, 0, 0});
    std::vector<Effect*> made = ActiveRipples();
    ASSERT_EQ(made.size(), 2u) << "a request while the first is busy makes a second";
    EXPECT_EQ(&made[0]->transform().Parent()->sceneObject(), &pool.sceneObject());
    EXPECT_NEAR(made[1]->transform().Position().x, 2.0f, 1e-5f);

    // Ninety frames are 1.5 s, beyond the one second that a ripple lives.
    Frames(90); // both give themselves back after their life time
    EXPECT_TRUE(ActiveRipples().empty());
    EXPECT_EQ(pool.IdleCount(EffectType::Ripple), 2);
    EXPECT_NEAR(made[0]->transform().Position().x, 1.0f, 1e-5f) << "an idle effect stays where it played";

    pool.GenerateEffect(EffectType::Ripple, {5, 0, 5});
    ASSERT_EQ(ActiveRipples().size(), 1u);
    EXPECT_EQ(ActiveRipples()[0], made[0]) << "the one returned first comes back first";
    // Passing true counts the idle one as well, so the total stays at the earlier peak of two.
    EXPECT_EQ(scene.FindComponents<Effect>(true).size(), 2u) << "nothing new was made";
}

TEST_F(PoolTest, AnEffectReturnedTwiceStandsInTheIdleListOnce) {
    EffectManager& pool = *EffectManager::instance();
    pool.GenerateEffect(EffectType::Ripple, {});
    Effect* effect = ActiveRipples().at(0);
    pool.ReturnEffect(*effect);
    // If the second return were queued too, the next two requests would both receive this same
    // effect.
    pool.ReturnEffect(*effect);
    EXPECT_EQ(pool.IdleCount(EffectType::Ripple), 1);
    pool.GenerateEffect(EffectType::Ripple, {});
    pool.GenerateEffect(EffectType::Ripple, {});
    // The first request takes the idle effect and the second makes a new one.
    EXPECT_EQ(ActiveRipples().size(), 2u) << "two users never share one instance";
}

TEST_F(PoolTest, AnEffectHandedOutAgainLivesItsWholeTimeWhateverItsEarlierRunHadScheduled) {
    EffectManager& pool = *EffectManager::instance();
    pool.GenerateEffect(EffectType::Ripple, {});
    Effect* effect = ActiveRipples().at(0);
    Frames(30);
    pool.ReturnEffect(*effect); // handed back by hand, half-way through its second
    pool.GenerateEffect(EffectType::Ripple, {});
    ASSERT_EQ(ActiveRipples().at(0), effect);
    // The first run would have ended at frame 60; this is frame 75 counted from its start, but
    // only 45 of the second run's 60.
    Frames(45); // past the first run's return, short of the second's
    EXPECT_TRUE(effect->sceneObject().ActiveSelf());
    Frames(20);
    EXPECT_FALSE(effect->sceneObject().ActiveSelf());
    // One entry again: the second run's return went through, and the first run's left nothing
    // extra behind.
    EXPECT_EQ(pool.IdleCount(EffectType::Ripple), 1);
}

TEST_F(PoolTest, ObjectsComeBackInTheOrderReturnedWithTheirRotationCleared) {
    ObjectManager& pool = *ObjectManager::instance();
    NormalObject* a = pool.GenerateObject(ObjectType::Log);
    NormalObject* b = pool.GenerateObject(ObjectType::Log);
    NormalObject* c = pool.GenerateObject(ObjectType::Log);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->ObjectType(), ObjectType::Log);
    EXPECT_EQ(pool.CreatedCount(), 3);
    // Rotation, scale and position are all changed so that the checks below can tell which of them
    // a return resets: only the rotation.
    b->transform().SetLocalEulerAngles({0, 70, 0});
    b->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    b->transform().SetLocalPosition({4, 0, 4});
    for (NormalObject* o : {a, b, c}) pool.ReturnObject(*o);
    pool.ReturnObject(*b); // a collected log that also left the play area
    EXPECT_FALSE(a->sceneObject().ActiveSelf());
    // Three, not four, although b was returned twice; the repeat must not move b in the order
    // either.
    EXPECT_EQ(pool.IdleCount(ObjectType::Log), 3);
    EXPECT_TRUE(engine::Vec3::Approximately(b->transform().LocalEulerAngles(), {0, 0, 0}));
    EXPECT_NEAR(b->transform().LocalScale().x, 0.3f, 1e-6f) << "scale and position stay";
    EXPECT_NEAR(b->transform().LocalPosition().x, 4.0f, 1e-6f);

    EXPECT_EQ(pool.GenerateObject(ObjectType::Log), a);
    EXPECT_EQ(pool.GenerateObject(ObjectType::Log), b);
    EXPECT_EQ(pool.GenerateObject(ObjectType::Log), c);
    EXPECT_TRUE(c->sceneObject().ActiveSelf());
    // The three idle logs are all in use again, so this request has to create the fourth.
    NormalObject* d = pool.GenerateObject(ObjectType::Log);
    EXPECT_TRUE(d && d != a && d != b && d != c);
    EXPECT_EQ(pool.CreatedCount(), 4) << "a kind with nothing idle makes a new one";
    EXPECT_EQ(pool.GenerateObject(ObjectType::Tree), nullptr) << "no template for that kind here";
}

TEST_F(PoolTest, AFloatingObjectStartsDriftingAndSpinningAndShrinksAwayWhenCollected) {
    auto* log = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Log));
    ASSERT_NE(log, nullptr);
    // A log fresh from the pool cannot be collected until Initialize has been called.
    EXPECT_FALSE(log->EnableGet());
    // The spin is drawn from -1, 0 and 1, so one start would prove little; twenty repeats give the
    // different values a chance to come up. The speed must stay that of the given velocity.
    for (int i = 0; i < 20; ++i) {
        log->Initialize({engine::Vec3{1, 0, 0}});
        const engine::Vec3 spin = log->Rigidbody()->AngularVelocity();
        EXPECT_TRUE(spin.y == -1.0f || spin.y == 0.0f || spin.y == 1.0f) << spin.y;
        EXPECT_NEAR(log->Rigidbody()->Velocity().Length(), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(log->EnableGet());
    Frames(60);
    int calls = 0;
    log->Get([&] { ++calls; });
    log->Get([&] { calls += 10; }); // the second replaces the first
    EXPECT_FALSE(log->EnableGet());
    Frames(60);
    // The first callback adds 1 and the second 10, so 10 means that only the second ran, and ran
    // once; 11 would mean both.
    EXPECT_EQ(calls, 10);
    EXPECT_LT(log->transform().LocalScale().x, 0.05f);
}

TEST_F(PoolTest, AnObjectHandedBackMidShrinkComesBackWithoutThatShrinksEnding) {
    ObjectManager& pool = *ObjectManager::instance();
    auto* log = dynamic_cast<FlowObject*>(pool.GenerateObject(ObjectType::Log));
    ASSERT_NE(log, nullptr);
    log->Initialize({engine::Vec3{}});
    // The callback runs some frames later, so it holds a Ref and asks it for the object, which may
    // be gone by then, instead of keeping a bare pointer.
    engine::Ref<FlowObject> held(log);
    log->Get([held, &pool] {
        if (FlowObject* f = held.Get()) pool.ReturnObject(*f);
    });
    // The shrink has begun but not ended, so its callback is still waiting when the log goes back.
    Frames(5);
    pool.ReturnObject(*log); // gone another way before the shrink ended

    ASSERT_EQ(pool.GenerateObject(ObjectType::Log), log);
    log->Initialize({engine::Vec3{}});
    // Starts the growing tween of the new spawn on the same component the shrink was using.
    log->GetComponent<TweenScale>()->Play();
    Frames(60);
    EXPECT_TRUE(log->sceneObject().ActiveSelf()) << "the new spawn stays once it has grown";
    EXPECT_NEAR(log->transform().LocalScale().x, 1.0f, 1e-4f);
    // Had the old callback run, it would have put this log back in the pool and the count would be
    // 1.
    EXPECT_EQ(pool.IdleCount(ObjectType::Log), 0);
}

TEST_F(PoolTest, APushIsHeldToTheSpeedLimitThatTheVelocityHadBeforeIt) {
    auto* log = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Log));
    ASSERT_NE(log, nullptr);
    engine::RigidBody& body = *log->Rigidbody();
    const float limit = log->MaxSpeed(); // the template's
    ASSERT_GT(limit, 0.0f);
    // Starts 14 above the limit, so AddForce has to cut the speed before it applies the push.
    body.SetVelocity({limit + 14, 0, 0});
    log->AddForce({0, 0, 50});
    EXPECT_NEAR(body.Velocity().x, limit, 1e-4f) << "brought down to the limit in its own direction";
    // No frame runs after AddForce, so the force has not yet become velocity; the limit looks only
    // at the speed from before the push.
    EXPECT_NEAR(body.Velocity().z, 0.0f, 1e-4f) << "the push acts in the next step";
    body.SetVelocity({limit, 0, 0});
    log->AddForce({0, 0, 0});
    EXPECT_NEAR(body.Velocity().x, limit, 1e-4f) << "exactly at the limit: unchanged";
}
