/*
 * Walks the model over the plates, water gap and raft of WalkFixture and checks where it stops,
 * what it is parented to, which animator state is left and how often the arrival callback runs. A
 * test sets a destination, steps the engine by hand or through WalkOn, and then reads the model.
 * Where ground runs out the walker hands over to the jumper, so WalkOn waits for both to finish.
 * The last test asks the walker's ground probes directly, without a walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/ExpectNear.h"
#include "tests/game/character/WalkFixture.h"

using engine::Vec3;

namespace {

class MoveControllerTest : public WalkFixture {
protected:
    // Distance over the ground only. Arrival is judged without height, since a destination's y
    // need not match the ground.
    static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    int reached = 0;
    game::Callback Count() {
        return [this] { ++reached; };
    }
};

} // namespace

TEST_F(MoveControllerTest, WalksOverTheGroundAndCallsItsArrivalOnce) {
    const Vec3 destination{1.5f, 7.0f, 1.0f}; // its height is not the ground's
    walker->SetDestination(destination, Count());
    EXPECT_EQ(State(), "Walking");
    ExpectNear(model->Forward(), Vec3{1.5f, 0.0f, 1.0f}.Normalized());

    // The walk covers 1.80 units less the last 0.5 at 0.05 a step, so about 26 steps are expected.
    const int steps = WalkOn();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(walker->Moving());
    EXPECT_EQ(model->Parent(), &Find("Near"));
    EXPECT_NEAR(model->Position().y, NearTop, 1e-4f);
    EXPECT_LT(Flat(model->Position(), destination), 0.5f);
    // 2.5 units a second, stopping within half a unit of the point.
    EXPECT_NEAR(steps, (Flat(Vec3{0.0f, 0.0f, 0.0f}, destination) - 0.5f) / (2.5f * 0.02f), 2.0f);

    const Vec3 stood = model->Position();
    Steps(30);
    EXPECT_EQ(reached, 1) << "the arrival callback is cleared once called";
    ExpectNear(model->Position(), stood);
}

TEST_F(MoveControllerTest, AnArrivalMayStartTheNextWalk) {
    // The callback sets a new destination while it is itself being called, so the walker must not
    // clear its stored callback after the call, or Count's would be lost.
    walker->SetDestination({1.0f, 0.0f, 0.0f}, [this] { walker->SetDestination({1.0f, 0.0f, -1.5f}, Count()); });
    WalkOn();
    EXPECT_EQ(reached, 1) << "the next walk's callback survives the first one's clearing";
    EXPECT_LT(model->Position().z, -0.9f);
}

TEST_F(MoveControllerTest, ADestinationWithinHalfAUnitIsReachedOnTheFirstStep) {
    // The flat distance is about 0.36, under the half unit that counts as arrived; the 2 units of
    // height do not matter.
    walker->SetDestination(model->Position() + Vec3{0.3f, -2.0f, 0.2f}, Count());
    EXPECT_EQ(State(), "Walking");
    Steps(1);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(walker->Moving());
}

TEST_F(MoveControllerTest, AGapOfWaterIsJumpedIntoTheFarGroundAndTheWalkGoesOn) {
    const Vec3 destination{7.0f, 0.0f, 0.0f};
    walker->SetDestination(destination, Count());
    Vec3 before = model->Position();
    // Keeps the position from before the step that starts the jump, because the take-off point is
    // worked out from it. The limit of 200 steps ends the loop if no jump ever comes.
    for (int i = 0; i < 200 && !jumper->Jumping(); ++i) {
        before = model->Position();
        Steps(1);
    }
    ASSERT_TRUE(jumper->Jumping());
    EXPECT_FALSE(walker->Moving());
    EXPECT_EQ(State(), "Jumping");
    // The walk's last stride of 0.05 ends where half a unit ahead has no ground.
    const Vec3 takeOff = before + Vec3{0.05f, 0.0f, 0.0f};
    // The near plate ends at x = 2, so ground half a unit ahead is first missing past x = 1.5, and
    // one stride can overshoot that by 0.05 at most.
    EXPECT_GT(takeOff.x, 1.5f);
    EXPECT_LE(takeOff.x, 1.55f + 1e-4f);

    float highest = model->Position().y;
    while (jumper->Jumping()) {
        Steps(1);
        highest = std::max(highest, model->Position().y);
    }
    // The first ground 1.0, 1.5, ... ahead (past the untagged rock) is 3 units on;
    // the landing is 1 unit further in, at the take-off height.
    ExpectNear(model->Position(), takeOff + Vec3{4.0f, 0.0f, 0.0f});
    // The height is sampled at step ends only. The peak at 0.255 s falls between steps 12 and 13,
    // so the highest sample is a little under the full rise, hence the tolerance.
    EXPECT_NEAR(highest, NearTop + JumpHeight, 0.01f);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(walker->Moving());
    EXPECT_EQ(State(), "Walking");

    WalkOn();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(model->Parent(), &Find("Far"));
    EXPECT_NEAR(model->Position().y, FarTop, 1e-4f);
    EXPECT_LT(Flat(model->Position(), destination), 0.5f);
}

TEST_F(MoveControllerTest, WithNoGroundBeforeTheDestinationTheJumpGoesStraightThere) {
    const Vec3 destination{0.0f, 4.0f, -5.0f};
    walker->SetDestination(destination, Count());
    WalkOn();
    EXPECT_EQ(reached, 1) << "the arrival comes with the landing";
    EXPECT_EQ(State(), "Jumping") << "no Idle after a jump straight to the destination";
    // The landing is exactly on the destination's x and z, not within half a unit, and at the
    // take-off height instead of the given 4.
    ExpectNear(model->Position(), {0.0f, NearTop, -5.0f});
    EXPECT_EQ(model->Parent(), &Find("Near"));
    Steps(30);
    EXPECT_EQ(reached, 1);
}

TEST_F(MoveControllerTest, TheModelRidesAlongOnAMovingRaft) {
    engine::RigidBody* raft = scene.Find("Raft")->GetComponent<engine::RigidBody>();
    raft->SetVelocity({0.0f, 0.0f, 1.5f});
    model->SetPosition(RaftAt + Vec3{-1.0f, 3.0f, 0.0f});
    walker->SetDestination(RaftAt + Vec3{1.0f, 0.0f, 0.0f}, Count());
    WalkOn();
    ASSERT_EQ(reached, 1);
    EXPECT_EQ(model->Parent(), &Find("Raft/Deck"));
    EXPECT_NEAR(model->Position().y, DeckTop, 1e-3f);

    const Vec3 onDeck = model->LocalPosition();
    const Vec3 before = model->Position();
    // With no drag the raft keeps its 1.5 units a second, and 50 steps are one second. The model
    // moves only because it is a child of the deck, so its local position must not change.
    Steps(50);
    ExpectNear(model->Position(), before + Vec3{0.0f, 0.0f, 1.5f}, 0.01f);
    ExpectNear(model->LocalPosition(), onDeck);
}

TEST_F(MoveControllerTest, MoveEndStopsTheWalkWithoutItsCallback) {
    walker->SetDestination({1.8f, 0.0f, 0.0f}, Count());
    Steps(5);
    walker->MoveEnd();
    const Vec3 stopped = model->Position();
    // Sixty steps would have been more than enough to finish the walk, so an unchanged position
    // shows that it was really dropped.
    Steps(60);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(State(), "Walking");
    ExpectNear(model->Position(), stopped);
}

TEST_F(MoveControllerTest, ANewDestinationReplacesTheWalkAndItsCallback) {
    int first = 0;
    walker->SetDestination({1.8f, 0.0f, 0.0f}, [&first] { ++first; });
    Steps(5);
    walker->SetDestination({-1.5f, 0.0f, 0.0f}, Count());
    WalkOn();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(reached, 1);
    EXPECT_LT(model->Position().x, -1.0f);
}

// One row of the table below: a line from start to end and the point expected back, with what
// naming the row in a failure message.
struct OtherPlaceCase {
    const char* what;
    Vec3 start, end, expected;
};

TEST_F(MoveControllerTest, GetOtherWalkablePlaceFindsTheNextGroundOnTheLine) {
    const OtherPlaceCase cases[] = {
        // First found 4.5 units on (the far plate begins at 4.2), then 1 unit further in.
        {"across the gap", {0.0f, NearTop, 0.0f}, {12.0f, NearTop, 0.0f}, {5.5f, NearTop, 0.0f}},
        {"no other ground", {0.0f, NearTop, 0.0f}, {0.0f, NearTop, -9.0f}, {0.0f, NearTop, -9.0f}},
        {"end short of the gap", {0.0f, NearTop, 0.0f}, {3.6f, NearTop, 0.0f}, {3.6f, NearTop, 0.0f}},
        // An end at another height is tried 1, 0.5 and 0 units beyond itself.
        {"end above, short of the gap", {0.0f, NearTop, 0.0f}, {3.6f, 2.55f, 0.0f}, {4.6f, 2.55f, 0.0f}},
        {"the start's own ground only", {-1.5f, NearTop, 0.0f}, {1.5f, NearTop, 0.0f}, {1.5f, NearTop, 0.0f}},
    };
    for (const OtherPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The height of the result comes from the points passed in, not from the ground found: the
        // first row expects 0.55 over the far plate, whose top is at 0.85.
        ExpectNear(walker->GetOtherWalkablePlace(c.start, c.end), c.expected);
    }
    EXPECT_EQ(walker->GetWalkablePlace({3.0f, 1.0f, 0.0f}), nullptr) << "the rock is not walkable";
    // The probe runs from 5 units above the point to 5 below it.
    EXPECT_NE(walker->GetWalkablePlace({5.0f, FarTop - 4.9f, 0.0f}), nullptr) << "ground 4.9 units above";
    // The far plate fills heights 0.75 to 0.85. This probe starts at 0.65, already beneath it,
    // while the one from 4.9 below starts at 0.95 and meets the top.
    EXPECT_EQ(walker->GetWalkablePlace({5.0f, FarTop - 5.2f, 0.0f}), nullptr) << "ground 5.2 units above";
    EXPECT_NE(walker->GetWalkablePlace({5.0f, FarTop + 4.9f, 0.0f}), nullptr) << "ground 4.9 units below";
    EXPECT_EQ(walker->GetWalkablePlace({5.0f, FarTop + 5.2f, 0.0f}), nullptr) << "ground 5.2 units below";
}
