/*
 * Moves the target by elapsed time: SetJump stores both ends and the callback, and FixedUpdate
 * places the target each physics step until the time is used up.
 */
#include "game/character/JumpController.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void JumpController::SetJump(Vec3 dest, Callback callback) {
    jump = true;
    curTime = 0.0f;
    // Without a target the clock still runs and the callback still comes.
    if (engine::Transform* t = target.Get()) startPosition = t->Position();
    destPosition = dest;
    jumpEndCallback = std::move(callback);
}

void JumpController::FixedUpdate() {
    if (!jump) return;
    curTime += engine::Time::fixedDeltaTime;
    // With a jumpTime of 0.5, 0.25 seconds give t = 0.5, half the way across.
    const float t = curTime / jumpTime;
    // The lift reads the curve past its end on the last step; the curve holds its last key there.
    const Vec3 ground = Vec3::Lerp(startPosition, destPosition, t);
    const float lift = highAnimationCurve.Evaluate(t) * jumpHeight;
    if (engine::Transform* moved = target.Get()) moved->SetPosition(ground + Vec3{0.0f, lift, 0.0f});
    if (t >= 1.0f) {
        // Cleared before the callback, which may start another jump; clearing it afterwards would
        // cancel that one.
        jump = false;
        InvokeOnce(jumpEndCallback);
    }
}

} // namespace game

void engine::Fields<game::JumpController>::Declare(TypeBuilder<game::JumpController>& type) {
    type.Field("target", &game::JumpController::target)
        .Field("jumpTime", &game::JumpController::jumpTime)
        .Field("jumpHeight", &game::JumpController::jumpHeight)
        .Field("highAnimationCurve", &game::JumpController::highAnimationCurve);
}
