/*
 * Runs particle systems inside a whole engine, frame by frame, and checks how many particles live,
 * where they are and how they look. A test sets fields on a component, starts it by Play, by
 * activating its object or by calling the method by name, and then steps frames of a fixed length
 * so that the results can be worked out by hand. A burst is there as soon as the system starts,
 * before a frame has run; ageing, movement and emission over time need frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ExpectNear.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The same seed before each test keeps random choices repeatable, whichever tests ran earlier.
    void SetUp() override { Random::Seed(7); }

    ParticleSystem& MakeSystem(const char* name = "Effect", Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<ParticleSystem>();
    }
    // Frames of an eighth of a second keep the sums exact.
    void Frames(int count, float dt = 0.125f) {
        // An eighth is a power of two and so exact in a float: eight default frames add up to
        // exactly one second.
        for (int i = 0; i < count; ++i) engine.Frame(dt);
    }

    Engine engine;
    // Refers into engine, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    Scene& scene = engine.scene();
};

} // namespace

TEST_F(ParticleSystemTest, BurstEmitsItsCountThatLivesItsLifetime) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 12;
    ps.startLifetime = 0.5f;
    ps.duration = 0.25f;
    EXPECT_TRUE(ps.Particles().empty());
    ps.Play(false);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.Particles().size(), 12u);
    Frames(3); // 0.375 s
    // The lifetime of 0.5 s outlasts the cycle of 0.25 s, so at 0.375 s the system no longer plays
    // while its particles live on.
    EXPECT_EQ(ps.Particles().size(), 12u);
    EXPECT_FALSE(ps.IsPlaying()); // one cycle of 0.25 s, no loop
    for (const auto& p : ps.Particles()) EXPECT_FLOAT_EQ(p.age, 0.375f);
    // The age is now exactly 0.5, equal to the lifetime: a particle goes when it reaches its
    // lifetime, not a frame after.
    Frames(1); // 0.5 s: their life is over
    EXPECT_TRUE(ps.Particles().empty());
    Frames(4);
    EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycle) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 3;
    // Longer than the whole test, so no particle dies and the counts add up cycle by cycle: 3, 6,
    // 9.
    ps.startLifetime = 10.0f;
    ps.duration = 0.5f;
    ps.loop = true;
    ps.Play(false);
    Frames(3); // 0.375 s
    EXPECT_EQ(ps.Particles().size(), 3u);
    Frames(1); // a new cycle at 0.5 s
    EXPECT_EQ(ps.Particles().size(), 6u);
    Frames(4); // and at 1.0 s
    EXPECT_EQ(ps.Particles().size(), 9u);
    EXPECT_TRUE(ps.IsPlaying());
    // Ends the emission but keeps the living particles. The eight frames that follow last two
    // cycles, which would have made 15 of the 9.
    ps.Stop(false);
    Frames(8);
    EXPECT_EQ(ps.Particles().size(), 9u);
    // The second argument also removes the particles that are still alive.
    ps.Stop(false, true);
    EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadilyDuringTheCycle) {
    ParticleSystem& ps = MakeSystem();
    // No burst, so each particle counted below comes from the rate.
    ps.burstCount = 0;
    ps.rateOverTime = 8.0f;
    ps.duration = 1.0f;
    ps.startLifetime = 5.0f;
    ps.Play(false);
    EXPECT_TRUE(ps.Particles().empty());
    // Each frame is worth 0.125 * 8 = 1 particle. The cycle of one second therefore gives 8 in
    // all, and the last four frames add none.
    Frames(4); // half a second at 8 a second
    EXPECT_EQ(ps.Particles().size(), 4u);
    Frames(4);
    EXPECT_EQ(ps.Particles().size(), 8u);
    Frames(4); // the cycle is over
    EXPECT_EQ(ps.Particles().size(), 8u);
}

TEST_F(ParticleSystemTest, RingPlacesAnEvenCircleInTheObjectsPlaneMovingOutwards) {
    ParticleSystem& ps = MakeSystem();
    const Vec3 centre{3, 1, -2};
    ps.transform().SetPosition(centre);
    ps.transform().SetEulerAngles({30, 45, 0}); // the ring tilts with its object
    ps.shape = ParticleSystem::Shape::Ring;
    ps.radius = 2.0f;
    ps.startSpeed = 3.0f;
    ps.burstCount = 8;
    ps.Play(false);
    ASSERT_EQ(ps.Particles().size(), 8u);
    // The ring lies in the plane of right and forward, with up as its normal. Measuring along the
    // object's own axes takes its tilt out of the checks.
    const Vec3 up = ps.transform().Up(), right = ps.transform().Right(), forward = ps.transform().Forward();
    std::vector<float> angles;
    for (const auto& p : ps.Particles()) {
        const Vec3 offset = p.position - centre;
        EXPECT_NEAR(offset.Length(), 2.0f, 1e-4f);
        EXPECT_NEAR(Vec3::Dot(offset, up), 0.0f, 1e-4f);
        // The velocity points straight out from the centre, at the start speed.
        ExpectNear(p.velocity, offset.Normalized() * 3.0f);
        angles.push_back(std::atan2(Vec3::Dot(offset, forward), Vec3::Dot(offset, right)));
    }
    // Sorting makes the check independent of the order of emission. Only seven neighbouring gaps
    // are compared, but the eight add up to a full turn, so the one across the seam at pi follows.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 2.0f * Maths::Pi / 8.0f, 1e-4f);
    // They leave the ring: half a second later they are 1.5 units further out.
    Frames(4);
    // Neither lifetime nor gravity is set here, so this relies on defaults that let the particles
    // live for half a second and fly straight.
    for (const auto& p : ps.Particles()) EXPECT_NEAR((p.position - centre).Length(), 3.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirLife) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 1;
    ps.startLifetime = 1.0f;
    ps.startSpeed = 0.0f;
    ps.startSize = 2.0f;
    // The curve is a factor on the start size over the share of life gone by. At half the life the
    // size is 2 * 0.5 = 1, at three quarters 2 * 0.25 = 0.5.
    ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.Play(false);
    ASSERT_EQ(ps.Particles().size(), 1u);
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 2.0f);
    EXPECT_EQ(ps.Particles()[0].color, (Color{1, 0, 0, 1}));
    Frames(2, 0.25f); // half its life
    const auto& half = ps.Particles()[0];
    EXPECT_NEAR(half.size, 1.0f, 1e-4f);
    EXPECT_NEAR(half.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(half.color.a, 0.5f, 1e-4f);
    Frames(1, 0.25f);
    EXPECT_NEAR(ps.Particles()[0].size, 0.5f, 1e-4f);
    // Colour runs straight from start to end, alpha included: at three quarters of the way from 1
    // to 0 it is 0.25.
    EXPECT_NEAR(ps.Particles()[0].color.a, 0.25f, 1e-4f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 5;
    ps.startSpeed = 0.0f;
    ps.startLifetime = 5.0f;
    ps.gravity = 8.0f;
    ps.Play(false);
    Frames(4);
    for (const auto& p : ps.Particles()) {
        // With no start speed, this is gravity alone: 8 * 0.5 s = 4 downwards.
        EXPECT_NEAR(p.velocity.y, -4.0f, 1e-4f);
        // A loose bound, because the distance depends on the order of the steps: four frames give
        // 0.75 if position moves before velocity changes and 1.25 if after, against 1 for a smooth
        // fall.
        EXPECT_LT(p.position.y, -0.5f);
    }
}

TEST_F(ParticleSystemTest, PlayWithChildrenPlaysEveryActiveSystemBelow) {
    ParticleSystem& root = MakeSystem("Root");
    ParticleSystem& child = MakeSystem("Child", &root.transform());
    ParticleSystem& grandchild = MakeSystem("Grandchild", &child.transform());
    ParticleSystem& hidden = MakeSystem("Hidden", &root.transform());
    hidden.sceneObject().SetActive(false);
    ParticleSystem& sibling = MakeSystem("Sibling");
    for (ParticleSystem* ps : {&root, &child, &grandchild, &hidden, &sibling}) ps->burstCount = 4;

    // False keeps the call to this one system: neither its parent nor its own child may start.
    child.Play(false);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_FALSE(grandchild.IsPlaying());
    // Clears the first burst, so that the 4 particles counted below can only come from the root's
    // Play.
    child.Stop(false, true);

    // Without an argument the call goes down the tree, past the child to the grandchild. It leaves
    // out the inactive object and the sibling, which is not below the root.
    root.Play();
    for (ParticleSystem* ps : {&root, &child, &grandchild}) {
        EXPECT_TRUE(ps->IsPlaying()) << ps->sceneObject().Name();
        EXPECT_EQ(ps->Particles().size(), 4u) << ps->sceneObject().Name();
    }
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_TRUE(hidden.Particles().empty());
    EXPECT_FALSE(sibling.IsPlaying());

    root.Stop(true, true);
    for (ParticleSystem* ps : {&root, &child, &grandchild}) {
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_TRUE(ps->Particles().empty());
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnEachActivationAndDeactivationClears) {
    SceneObject* object = nullptr;
    {
        // Holds the new object back until the block ends, so that playOnAwake and the burst are
        // set before the system wakes.
        Scene::BuildScope build(scene);
        object = &scene.CreateObject("Splash");
        ParticleSystem& ps = object->AddComponent<ParticleSystem>();
        ps.playOnAwake = true;
        ps.burstCount = 6;
        ps.startLifetime = 10.0f;
        EXPECT_TRUE(ps.Particles().empty()); // nothing runs while the scene is built
    }
    ParticleSystem& ps = *object->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps.Particles().size(), 6u);
    object->SetActive(false);
    EXPECT_TRUE(ps.Particles().empty());
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play(); // an inactive system stays still
    EXPECT_TRUE(ps.Particles().empty());
    // Six again, not twelve: the first burst was cleared when the object was switched off.
    object->SetActive(true);
    EXPECT_EQ(ps.Particles().size(), 6u);

    ParticleSystem& quiet = scene.CreateObject("Quiet").AddComponent<ParticleSystem>();
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_TRUE(quiet.Particles().empty());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    ParticleSystem& ps = MakeSystem();
    ps.burstCount = 50;
    ps.maxParticles = 20;
    ps.startLifetime = 10.0f;
    ps.Play(false);
    // The burst asks for 50 and the 30 over the limit are dropped. No frame runs here, so the
    // limit must hold at emission itself.
    EXPECT_EQ(ps.Particles().size(), 20u);
    ps.Emit(5);
    EXPECT_EQ(ps.Particles().size(), 20u);
}

TEST_F(ParticleSystemTest, SceneFieldsAndPlayByName) {
    // The other tests add the component by its class; only this one looks it up by name and so
    // needs the type table filled.
    RegisterEngineComponents();
    ParticleSystem& ps = MakeSystem();
    const TypeInfo* type = TypeRegistry::Get().Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    const nlohmann::json values = {{"shape", "Ring"},
                                   {"radius", 0.5},
                                   {"burstCount", 30},
                                   {"startLifetime", 0.8},
                                   {"sizeOverLifetime", "Linear"},
                                   {"loop", true},
                                   {"duration", 2.0},
                                   {"startSpeed", 1.5},
                                   {"startSize", 0.3},
                                   {"startColor", "#ffffff"},
                                   {"endColor", "#00ffff00"},
                                   {"gravity", 1.0},
                                   {"rateOverTime", 4.0},
                                   {"playOnAwake", true},
                                   {"maxParticles", 64}};
    LoadContext context;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = type->FindField(it.key());
        ASSERT_NE(field, nullptr) << it.key();
        // Readers are called directly with a context that names no place, which is enough because
        // these values are all valid.
        field->read(ps, it.value(), context);
    }
    EXPECT_EQ(ps.shape, ParticleSystem::Shape::Ring);
    EXPECT_EQ(ps.burstCount, 30);
    EXPECT_EQ(ps.maxParticles, 64);
    EXPECT_TRUE(ps.loop);
    // The last pair of the eight digits is the alpha, 00 here, whereas startColor leaves it out.
    EXPECT_FLOAT_EQ(ps.endColor.a, 0.0f);
    // The name stands for a curve that rises from 0 to 1; a falling one would give 0.75 here.
    EXPECT_FLOAT_EQ(ps.sizeOverLifetime.Evaluate(0.25f), 0.25f);
    EXPECT_TRUE(ps.CallMethod("Play"));
    // One burst of 30, within the limit of 64. Setting playOnAwake on an object already active
    // started nothing, or there would be more.
    EXPECT_EQ(ps.Particles().size(), 30u);
    EXPECT_TRUE(ps.CallMethod("Stop"));
    EXPECT_FALSE(ps.IsPlaying());
}
