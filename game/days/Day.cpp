/*
 * Gives the day scripts short ways to reach the castaway, its animator, the camera and the speech
 * bubble, and to act on them. Nothing is cached: each call looks its target up again, so a script
 * never holds a stale pointer from here. The lookups build on one another, from castaway to
 * animator to what sits beside it, and a missing link gives null at the end of the chain.
 */
#include "game/days/Day.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/character/AniEventHandler.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/EffectManager.h"
#include "game/ui/Tween.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_SpeechBubble.h"

namespace game {

// index counts from 0 and must not be negative. One at or past the end gives null, as a missing
// castaway does: with 4 objects, 4 is the first to be turned away.
engine::SceneObject* Day::StateObject(int index) {
    game::CharacterController* castaway = GameManager::Castaway();
    if (!castaway || index >= static_cast<int>(castaway->StateObjects().size())) return nullptr;
    return castaway->StateObjects()[index].Get();
}

engine::Animator* Day::CastawayAnimator() {
    game::CharacterController* castaway = GameManager::Castaway();
    return castaway ? castaway->Animator() : nullptr;
}

engine::Transform* Day::Model() {
    engine::Animator* animator = CastawayAnimator();
    return animator ? &animator->transform() : nullptr;
}

game::MoveController* Day::Walker() {
    game::CharacterController* castaway = GameManager::Castaway();
    return castaway ? castaway->MoveController() : nullptr;
}

game::AniEventHandler* Day::AnimationEnds() {
    engine::Animator* animator = CastawayAnimator();
    return animator ? animator->GetComponent<AniEventHandler>() : nullptr;
}

game::CameraFollow* Day::Camera() {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->GetComponent<CameraFollow>() : nullptr;
}

void Day::SetTrigger(const std::string& name) {
    if (engine::Animator* animator = CastawayAnimator()) animator->SetTrigger(name);
}

void Day::Say(SpeechType speechType) {
    if (UI_SpeechBubble* bubble = UIManager::instance()->UI_SpeechBubble()) bubble->SetSpeechBubble(speechType);
}

void Day::SetFace(CharacterFace characterFace) {
    if (game::CharacterController* castaway = GameManager::Castaway()) castaway->SetFace(characterFace);
}

// Takes null, so the result of StateObject can be passed straight in; an object without a rigid
// body is left alone.
void Day::SetKinematic(engine::SceneObject* object, bool kinematic) {
    if (!object) return;
    if (engine::RigidBody* body = object->GetComponent<engine::RigidBody>()) body->SetKinematic(kinematic);
}

void Day::PlayScale(engine::SceneObject* object, bool forward) {
    // A missing object and an object without a scale tween end the same way, with nothing played.
    TweenScale* tween = object ? object->GetComponent<TweenScale>() : nullptr;
    if (!tween) return;
    if (forward)
        tween->Play();
    else
        tween->ReversePlay();
}

// The confetti starts at once, at the place where the castaway is now; only the result waits for
// the given seconds.
void Day::ResultAfter(float seconds) {
    // The day is won: confetti over the castaway while the popup is on its way.
    if (game::CharacterController* castaway = GameManager::Castaway())
        if (EffectManager* effects = EffectManager::instance())
            effects->GenerateEffect(EffectType::Confetti, castaway->GetPosition());
    // The lambda captures nothing and fetches the manager anew when it runs, so it does not depend
    // on this day's script still being there.
    GameManager::instance()->Delay(seconds, [] { GameManager::instance()->Result(); });
}

} // namespace game
