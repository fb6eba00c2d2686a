#pragma once
// Keeps the main camera at a fixed offset from a target, easing towards it every
// physics step; the offset is the camera's initial backward axis.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

class CameraFollow : public engine::Component {
public:
    void OnCreate() override;
    void FixedUpdate() override;

    void FollowStart(engine::Transform& target);
    void FollowStart(engine::Transform& target, float distance);
    void ChangeTarget(engine::Transform& target);
    void FollowEnd();
    // Puts the camera on target's follow pose at once, without smoothing.
    void CameraMove(engine::Transform& target);

    float distance = 10.0f;                // units from the target
    engine::Ref<engine::Transform> target; // what is followed; empty: nothing moves

private:
    Vec3 angle;    // unit offset from the target to the camera
    Vec3 velocity; // carried by the smoothing from step to step
    engine::Ref<engine::Transform> cameraTransform;
};

// Flies the main camera along a curve to a position (and orientation) and calls back.
class CameraMove : public engine::Component {
public:
    void OnCreate() override;
    void LateUpdate() override;

    void MoveStart(Vec3 targetPosition, Vec3 targetRotation, float arriveTime, Callback arriveAction);
    void MoveStart(Vec3 targetPosition, float arriveTime, Callback arriveAction);
    // Stops where it is, without callback.
    void MoveEnd();

    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(); // progress over normalised time

private:
    engine::Ref<engine::Transform> cameraTransform;
    float time = 0.0f, arriveTime = 1.0f;
    Vec3 startPosition, targetPosition;
    Quat startRotation, targetRotation;
    Callback arriveAction;
};

} // namespace game

template <> struct engine::Fields<game::CameraFollow> { static void Declare(TypeBuilder<game::CameraFollow>& type); };
template <> struct engine::Fields<game::CameraMove> { static void Declare(TypeBuilder<game::CameraMove>& type); };
