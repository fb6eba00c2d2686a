#pragma once
// Carries the character model from where it stands to a point along an arc: a straight
// line over jumpTime, lifted by the height curve. The walk uses it to cross gaps.
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

class JumpController : public engine::Component {
public:
    // Starts a jump from the target's position; a jump under way is replaced and its
    // callback dropped. jumpEndCallback runs once, on the step the jump lands.
    void SetJump(Vec3 destPosition, Callback jumpEndCallback);
    void FixedUpdate() override;

    bool Jumping() const { return jump; }

private:
    friend struct engine::Fields<JumpController>;

    engine::Ref<engine::Transform> target;     // the character model
    float jumpTime = 0.5f;                     // seconds of every jump
    float jumpHeight = 1.0f;                   // units at a curve value of 1
    engine::AnimationCurve highAnimationCurve; // height factor over the jump's time, 0 to 1
    bool jump = false;
    float curTime = 0.0f; // seconds since take-off
    Vec3 startPosition;
    Vec3 destPosition;
    Callback jumpEndCallback;
};

} // namespace game

template <> struct engine::Fields<game::JumpController> {
    static void Declare(TypeBuilder<game::JumpController>& type);
};
