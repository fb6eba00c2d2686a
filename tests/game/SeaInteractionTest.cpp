/*
 * Plays the shipped scene and checks how floating bodies answer a touch on the sea, and how many
 * objects stay afloat over a long time. The base fixture loads the scene and runs it until play
 * has started. The two touch tests then tap a sea point, look for a ripple there, step 40 frames
 * and compare the flat movement since the touch with the direction away from it. The last test
 * sends no touch and compares the mean number of collectable objects in two spans of play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ShippedSceneFixture.h"
#include "engine/physics/RigidBody.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"
#include "game/world/Ripple.h"

using namespace game;
using engine::Vec3;

namespace {

class SeaInteractionTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        // A failed ASSERT returns only from the base SetUp, so without this check the frames would
        // run on a half-built scene.
        if (HasFatalFailure()) return;
        Frames(90); // the follow camera settles on the castaway
    }
    bool RippleNear(Vec3 sea) const {
        for (Ripple* ripple : scene.FindComponents<Ripple>())
            if (Vec3::Distance(ripple->transform().Position(), sea) < 0.05f) return true;
        return false;
    }
    static Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
};

} // namespace

TEST_F(SeaInteractionTest, ATouchBesideALogPushesItAwayFromTheTouch) {
    auto* log = dynamic_cast<FlowObject*>(ObjectManager::instance()->GenerateObject(ObjectType::Log));
    ASSERT_NE(log, nullptr);
    log->Initialize({Vec3{}});
    log->Rigidbody()->SetAngularVelocity({});
    const Vec3 start = castaway->GetPosition() + Vec3{3.0f, 0.0f, 0.0f};
    log->transform().SetPosition({start.x, 0.1f, start.z});
    Frames(1);
    const Vec3 placed = log->transform().Position();
    ASSERT_LT(log->Rigidbody()->Velocity().Length(), 1e-4f);

    // Beside the log, across its length.
    const Vec3 touch = Flat(placed) - Vec3{0.0f, 0.0f, 1.5f};
    TouchSeaAt(touch);
    EXPECT_TRUE(RippleNear(touch)) << "the touch raised a ripple at its sea point";
    Frames(40);

    const Vec3 moved = Flat(log->transform().Position() - placed);
    const Vec3 away = Flat(placed - touch).Normalized();
    EXPECT_GT(Vec3::Dot(moved, away), 0.1f);
    // Less than half of the movement may go sideways, which keeps it within 30 degrees of the z
    // axis: a move of 0.4 allows an x below 0.2.
    EXPECT_GT(moved.Length() * 0.5f, std::abs(moved.x)) << "mostly straight away from the touch";
    EXPECT_GT(log->Rigidbody()->Velocity().Length(), 0.1f);
}

TEST_F(SeaInteractionTest, ATouchNextToTheCastawayPushesThemAway) {
    engine::RigidBody* carrier = castaway->Rigidbody();
    ASSERT_NE(carrier, nullptr);
    const Vec3 start = castaway->GetPosition();
    ASSERT_LT(carrier->Velocity().Length(), 1e-3f) << "nothing moved them before the touch";

    // The offset is 1.25 long, so away from the touch is (0.8, 0, 0.6).
    const Vec3 touch = Flat(start) + Vec3{-1.0f, 0.0f, -0.75f};
    TouchSeaAt(touch);
    EXPECT_TRUE(RippleNear(touch));
    Frames(40);

    const Vec3 moved = Flat(castaway->GetPosition() - start);
    const Vec3 away = Flat(start - touch).Normalized();
    EXPECT_GT(Vec3::Dot(moved, away), 0.1f);
    // A dot product of 0.9 between unit vectors allows about 26 degrees off the line.
    EXPECT_GT(Vec3::Dot(carrier->Velocity().Normalized(), away), 0.9f);
}

TEST_F(SeaInteractionTest, AnUntouchedSeaHoldsASteadyNumberOfObjects) {
    // Objects drift out of the play area into their pool about as fast as the generator
    // spawns them; a sea that fills up holds twice as many four minutes later.
    auto meanAfloat = [&](int minutes) {
        long afloat = 0, samples = 0;
        // Time is counted as 60 frames to the second: two minutes are 7200 frames, sampled at each
        // tenth, so 720 samples.
        for (int frame = 0; frame < minutes * 60 * 60; ++frame) {
            Frames(1);
            if (frame % 10 != 0) continue;
            for (FlowObject* f : scene.FindComponents<FlowObject>()) afloat += f->EnableGet() ? 1 : 0;
            ++samples;
        }
        return double(afloat) / double(samples);
    };
    // The result is dropped on purpose; the call only lets two minutes pass.
    meanAfloat(2);
    const double early = meanAfloat(2); // minutes 3 and 4, once the sea has filled
    meanAfloat(2);
    const double late = meanAfloat(2); // minutes 7 and 8
    EXPECT_GT(early, 10.0) << "the generator fills the sea";
    EXPECT_LT(late, early * 1.5) << "minutes 3 and 4: " << early << " afloat, minutes 7 and 8: " << late;
}
