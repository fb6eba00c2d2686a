/*
 * Plays day 1 in the shipped scene and checks what a player would see at each step, from drifting
 * in the water to the result popup. Bring reports the asked items, Drive pushes the water body
 * against the raft, and from then on the climb, walk and dance run by themselves while the test
 * only waits. The fixture notes changes of animation, face and speech on each frame, and the first
 * test compares those lists at the end. The second test measures the delay between arriving on the
 * raft and the popup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DayPlayFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/character/AniEventHandler.h"
#include "game/character/MoveController.h"
#include "game/ui/UI_DayProgress.h"
#include "support/ExpectNear.h"

using namespace game;
using engine::Vec3;

namespace {

class Day_1Test : public DayPlayFixture {
protected:
    // Looked up by path on each call, and usable while the text is hidden, since the tests also
    // read its ActiveSelf as false.
    engine::Text& Tutorial() const { return *scene.Find("Canvas/Tutorial")->GetComponent<engine::Text>(); }
    const std::vector<SpeechType>& Registered() const { return ui->UI_SpeechBubble()->SpeechTypeList(); }
    engine::SceneObject& Water() const { return StateObject(CharacterController::WaterBody); }
    engine::SceneObject& Raft() const { return StateObject(CharacterController::Raft); }
    engine::Transform& Model() const { return castaway->Animator()->transform(); }
};

} // namespace

TEST_F(Day_1Test, TheDayGoesFromAdriftThroughTheLifesaverAndTheRaftToTheDanceAndItsRecords) {
    // Adrift.
    EXPECT_TRUE(Tutorial().sceneObject().ActiveSelf());
    EXPECT_EQ(Tutorial().GetText(), "MAKE RIPPLE!!\nAnd\nPush away");
    EXPECT_EQ(Registered(), (std::vector{SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver}));
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InWater);
    EXPECT_FALSE(Kinematic(CharacterController::WaterBody));
    ExpectNear(Water().transform().Position(), Vec3{}, 1e-4f);
    ExpectNear(Water().transform().Forward(), Vec3{0, 0, -1}, 1e-4f); // facing the world's back
    ExpectNear(Model().LocalPosition(), Vec3{}, 1e-5f);               // centred on the water body

    Bring(); // the lifesaver
    EXPECT_FALSE(Tutorial().sceneObject().ActiveSelf());
    EXPECT_EQ(Registered(), (std::vector{SpeechType::Log}));
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InLifesaver);

    // Drifted off and turned, as ripples would leave the castaway.
    Water().transform().SetPositionAndRotation({4, 0, -3}, engine::Quat::Euler({0, 70, 0}));
    // One frame lets the moved body settle before the logs are counted, because the raft's place
    // is worked out from where the castaway is then.
    Play();
    Bring(); // the logs
    EXPECT_TRUE(Registered().empty());
    ASSERT_TRUE(Raft().ActiveSelf());
    // Ahead along the world's forward axis, whichever way the castaway faces.
    ExpectNear(Raft().transform().Position(), Water().transform().Position() + Vec3{0, 0, 15}, 0.01f);
    // The castaway was turned by 70 degrees, yet the raft still faces the world's back, so its
    // heading does not follow theirs.
    ExpectNear(Raft().transform().Forward(), Vec3{0, 0, -1}, 1e-4f);
    EXPECT_TRUE(Kinematic(CharacterController::Raft)) << "it waits where it was put";

    // The ride: the castaway is sent against the raft.
    const Vec3 raftAt = Raft().transform().Position();
    engine::Transform& lifesaver = StateObject(CharacterController::Lifesaver).transform();
    // The check for the lifesaver shrinking away means something only if it was at full size
    // before the climb.
    ASSERT_TRUE(PlayUntil([&] { return lifesaver.LocalScale().x > 0.9999f; }, 60)) << "the lifesaver never grew in";
    Vec3 touching; // where the body was the frame before it touched
    // The check runs once before each frame, so touching keeps the last position at which the step
    // was not yet 3. Saving it after the step changed would already include the climb's stride.
    ASSERT_TRUE(Drive(Water(), raftAt, 2.6f, [&] {
        if (progress->CurrentDayProgressNo() == 3) return true;
        touching = Water().transform().Position();
        return false;
    }));
    EXPECT_TRUE(Kinematic(CharacterController::WaterBody));
    EXPECT_EQ(State(), "Climbing");
    AniEventHandler& ends = *castaway->Animator()->GetComponent<AniEventHandler>();
    EXPECT_TRUE(ends.IsWaiting("Climbing"));
    // The climb's stride: a step and a half on towards the raft (the touch's own step
    // moved it up to 0.06 before).
    const auto flat = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    // How much nearer to the raft the body came between the two frames, height left out. Drive
    // pushes at 3 units a second, about 0.05 in a sixtieth of a second, so 1.5 plus that step lies
    // within 1.49 to 1.57.
    EXPECT_NEAR(flat(touching, raftAt) - flat(Water().transform().Position(), raftAt), 1.53f, 0.04f);
    // The lifesaver shrinks away as the climb begins.
    Vec3 climbing = Model().Position();
    Play(30);
    ExpectNear(lifesaver.LocalScale(), Vec3{0.01f, 0.01f, 0.01f}, 1e-4f);
    // climbing is saved before each frame, so after the loop it holds the model's place one frame
    // before the climb ended. The half unit checked below is the jump made in that last frame.
    for (int i = 0; i < 600 && ends.IsWaiting("Climbing"); ++i) {
        climbing = Model().Position();
        Play();
    }
    ASSERT_FALSE(ends.IsWaiting("Climbing"));
    // Aboard, half a unit in, where the walk to the middle starts.
    ExpectNear(Model().Position(), climbing + Water().transform().Forward() * 0.5f, 1e-3f);
    ASSERT_TRUE(PlayUntil([&] { return State() == "Walking"; }));
    EXPECT_EQ(castaway->CharacterState(), CharacterState::InRaft);
    EXPECT_TRUE(Model().IsChildOf(Raft().transform())) << "the raft carries the castaway";
    // The dance starts when the walk is over, so the place and the facing are checked from here.
    ASSERT_TRUE(PlayUntil([&] { return State() == "Dance"; }));
    EXPECT_FALSE(Kinematic(CharacterController::Raft)) << "ripples push the raft again";
    EXPECT_LT(std::hypot(Model().Position().x - raftAt.x, Model().Position().z - raftAt.z), 0.5f)
        << "in the middle of the raft";
    ExpectNear(Model().Forward(), Raft().transform().Forward(), 1e-3f); // facing the raft's way
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }, 200));
    EXPECT_EQ(scene.Find("Canvas/ResultPopup/Card/DayText")->GetComponent<engine::Text>()->GetText(), "DAY 1");

    // Only changes are noted, so a state held for many frames appears once. A frame without speech
    // would add an empty entry, so the speech list also says that there was no silent gap.
    EXPECT_EQ(states, (Seen{"Idle", "Climbing", "Walking", "Dance"}));
    EXPECT_EQ(faces, (Seen{"Sad03", "Sad04", "Wink01", "Happy02"}));
    EXPECT_EQ(speeches, (Seen{"Help", "XD", "Laugh", "XD"}));
    EXPECT_EQ(Records(), (StageRecordList{{"1", "0"}, {"1", "1"}, {"1", "2"}, {"1", "3"}}));
}

TEST_F(Day_1Test, TheResultOpensTwoSecondsAfterTheWalkOntoTheRaftArrives) {
    Bring();
    Bring();
    ASSERT_TRUE(
        Drive(Water(), Raft().transform().Position(), 2.6f, [&] { return progress->CurrentDayProgressNo() == 3; }));
    MoveController& walker = *castaway->MoveController();
    // The walk has to be seen starting first. Without this wait, the next one would pass at once,
    // while the castaway is still climbing.
    ASSERT_TRUE(PlayUntil([&] { return walker.Moving(); }));
    ASSERT_TRUE(PlayUntil([&] { return !walker.Moving(); }));
    const double arrived = engine::Time::time;
    ASSERT_TRUE(PlayUntil([&] { return PopupOpen(); }, 200));
    // The tolerance is one and a half frames at 60 a second, 0.025 seconds, because both moments
    // are only noticed at the end of a frame.
    EXPECT_NEAR(engine::Time::time - arrived, 2.0, 1.5 / 60.0);
    EXPECT_FALSE(ui->UI_DayProgress()->sceneObject().ActiveSelf()) << "the panel makes way for the popup";
}
