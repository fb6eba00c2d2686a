/*
 * Stages the first day in four scenes chosen by step index: adrift, in the lifesaver, the raft
 * appearing, and the climb aboard that ends the day. The progress manager drives the changes
 * through SetDayProgress, and each scene looks its objects up again. The last scene goes on by
 * callbacks: the end of the climbing animation starts a walk, and the arrival frees the raft and
 * schedules the result.
 */
#include "game/days/Day_1.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/character/MoveController.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_SpeechBubble.h"
#include "game/world/MapManager.h"

namespace game {

void Day_1::SetDayProgress(int step) {
    switch (step) {
    case 0: Adrift(); break;
    case 1: InLifesaver(); break;
    case 2: RaftOut(); break;
    // Not a fourth step: 3 arrives once the third is done, so this is the day's closing scene.
    case 3: ClimbAboard(); break;
    default: break;
    }
}

void Day_1::Adrift() {
    UIManager::instance()->SetTutorialText(true, "MAKE RIPPLE!!\nAnd\nPush away");
    if (UI_SpeechBubble* bubble = UIManager::instance()->UI_SpeechBubble()) {
        bubble->SetSpeechBubble(SpeechType::Help);
        for (SpeechType speech : {SpeechType::Help, SpeechType::Sad, SpeechType::Lifesaver})
            bubble->RegistSpeechType(speech);
    }
    CharacterController* castaway = GameManager::Castaway();
    // The tutorial text and the bubble do not need the castaway; all that follows does.
    if (!castaway) return;
    castaway->SetFace(CharacterFace::Sad03);
    // Everything the day relies on is set afresh, so it may follow any day.
    engine::SceneObject* water = StateObject(CharacterController::WaterBody);
    if (water) {
        water->transform().SetPositionAndRotation(Vec3{}, Quat::Euler({0.0f, 180.0f, 0.0f}));
        // Undoes the hold that ClimbAboard puts on this body, so that physics moves it again.
        SetKinematic(water, false);
    }
    castaway->SetCharacterState(CharacterState::InWater);
    engine::Animator* animator = castaway->Animator();
    // ClimbAboard shifts the model apart from the body; zeroing its local pose brings it back onto
    // its parent.
    if (animator) animator->transform().SetLocalPositionAndRotation(Vec3{}, Quat::Identity());
    if (CameraFollow* camera = Camera(); camera && water) camera->CameraMove(water->transform());
    // Comes after the model is back in place, because Clear is given its transform.
    if (animator) MapManager::instance()->Clear(animator->transform());
}

void Day_1::InLifesaver() {
    // Turns off the text that Adrift put up.
    UIManager::instance()->SetTutorialText(false, "");
    if (UI_SpeechBubble* bubble = UIManager::instance()->UI_SpeechBubble()) {
        bubble->ResetSpeechType();
        bubble->SetSpeechBubble(SpeechType::XD);
        bubble->RegistSpeechType(SpeechType::Log);
    }
    if (CharacterController* castaway = GameManager::Castaway()) {
        castaway->SetCharacterState(CharacterState::InLifesaver);
        castaway->SetFace(CharacterFace::Sad04);
    }
}

// Shows the raft 15 units from the castaway's body: with the body at (2, 0, 5) it appears at (2,
// 0, 20). Without either object the scene stops at the face and the speech.
void Day_1::RaftOut() {
    if (UI_SpeechBubble* bubble = UIManager::instance()->UI_SpeechBubble()) {
        bubble->ResetSpeechType();
        bubble->SetSpeechBubble(SpeechType::Laugh);
    }
    CharacterController* castaway = GameManager::Castaway();
    if (!castaway) return;
    castaway->SetFace(CharacterFace::Wink01);
    engine::SceneObject* water = StateObject(CharacterController::WaterBody);
    engine::SceneObject* raft = StateObject(CharacterController::Raft);
    if (!water || !raft) return;
    // Ahead along the world's forward axis, whichever way the castaway faces.
    raft->transform().SetPosition(water->transform().Position() + Vec3{0.0f, 0.0f, 15.0f});
    raft->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // Activated only after it has been placed and turned, so it does not show at its former place.
    raft->SetActive(true);
    PlayScale(raft, true);
    // The arrival callback in ClimbAboard lets go of it again.
    SetKinematic(raft, true); // it waits where it was put
}

void Day_1::ClimbAboard() {
    CharacterController* castaway = GameManager::Castaway();
    if (!castaway) return;
    castaway->SetFace(CharacterFace::Happy02);
    engine::SceneObject* water = StateObject(CharacterController::WaterBody);
    engine::SceneObject* raft = StateObject(CharacterController::Raft);
    if (!water || !raft) return;
    // Physics must let go first, since the body is turned and moved by hand below.
    SetKinematic(water, true);
    // Copied once for both the turn and the later walk. The raft is kinematic until the arrival,
    // so physics does not carry it off this point; the height is the body's, not the raft's.
    Vec3 raftPosition = raft->transform().Position();
    raftPosition.y = water->transform().Position().y;
    // Both at one height: a pure turn about the vertical, whatever tilt physics gave it.
    engine::Transform& body = water->transform();
    // Turned before it is moved, because Forward() must already point at the raft. From the origin
    // with the raft at (6, 0, 0), forward is (1, 0, 0) and the body ends at (1.5, 0, 0).
    body.LookAt(raftPosition);
    body.SetPosition(body.Position() + body.Forward() * 1.5f);
    PlayScale(StateObject(CharacterController::Lifesaver), false);

    SetTrigger("Climbing");
    AniEventHandler* ends = AnimationEnds();
    if (!ends) return;
    // The callbacks run later, when either object may be gone; a Ref then yields null where a raw
    // pointer would dangle.
    const engine::Ref<engine::SceneObject> character(water), raftObject(raft);
    ends->RegistCallback("Climbing", [character, raftObject, raftPosition] {
        CharacterController* castaway = GameManager::Castaway();
        engine::SceneObject* water = character.Get();
        engine::Animator* animator = CastawayAnimator();
        // The climb takes time, so everything is looked up again, and the sequence ends here if
        // something has vanished.
        if (!castaway || !water || !animator) return;
        castaway->SetCharacterState(CharacterState::InRaft);
        SetTrigger("Walking");
        engine::Transform& model = animator->transform();
        // Only the model steps forward, half a unit along the body's direction; the body stays
        // where the climb left it.
        model.SetPosition(model.Position() + water->transform().Forward() * 0.5f);
        MoveController* walker = castaway->MoveController();
        if (!walker) return;
        // Runs on arrival and captures just the raft, since the static helpers find the rest at
        // that moment.
        walker->SetDestination(raftPosition, [raftObject] {
            // Ends the hold set in RaftOut. A raft that is gone arrives as null, which
            // SetKinematic ignores.
            SetKinematic(raftObject.Get(), false); // ripples push the raft again
            if (engine::Animator* animator = CastawayAnimator())
                animator->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            SetTrigger("Dance");
            Say(SpeechType::XD);
            ResultAfter(2.0f); // two seconds after the arrival, not after the dance
        });
    });
}

} // namespace game
