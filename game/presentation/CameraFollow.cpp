/*
 * Moves the main camera in two ways: CameraFollow trails a target in physics steps, and CameraMove
 * flies to a fixed pose over a set time after each frame's updates. Both start disabled, are
 * switched on by their start methods and look up the camera once, on creation. Neither switches
 * the other off, so with both enabled both write the camera's pose.
 */
#include "game/presentation/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// Without a main camera the component moves its own object instead.
engine::Transform* MainCameraTransform(engine::Component& self) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? &camera->transform() : &self.transform();
}
} // namespace

void CameraFollow::OnCreate() {
    SetEnabled(false);
    cameraTransform = MainCameraTransform(*this);
    // Taken once from this component's own local angles. With zero angles it is (0, 0, -1), so at
    // distance 10 a target at the origin is viewed from (0, 0, -10).
    angle = Quat::Euler(transform().LocalEulerAngles()) * Vec3{0.0f, 0.0f, -1.0f};
}

void CameraFollow::FixedUpdate() {
    engine::Transform* t = target.Get();
    engine::Transform* camera = cameraTransform.Get();
    if (!t || !camera) return;
    const Vec3 goal = t->Position() + angle * distance;
    const Vec3 position = Vec3::SmoothDamp(camera->Position(), goal, velocity, 0.2f, engine::Time::fixedDeltaTime);
    camera->SetPosition(position);
    // Aimed from the smoothed position, not from goal, so the view direction fits where the camera
    // really is while it lags behind.
    const Quat look = Quat::LookRotation(t->Position() - position, Vec3::Up());
    camera->SetRotation(Quat::Slerp(transform().Rotation(), look, 0.2f));
}

void CameraFollow::FollowStart(engine::Transform& t) {
    target = &t;
    SetEnabled(true);
}

// The new distance stays in force for later calls of the overload without one.
void CameraFollow::FollowStart(engine::Transform& t, float d) {
    distance = d;
    FollowStart(t);
}

// Leaves the enabled state alone: a running follow glides over to the new target, a stopped one
// stays stopped.
void CameraFollow::ChangeTarget(engine::Transform& t) { target = &t; }

void CameraFollow::FollowEnd() {
    target.Reset();
    SetEnabled(false);
}

void CameraFollow::CameraMove(engine::Transform& t) {
    engine::Transform* camera = cameraTransform.Get();
    if (!camera) return;
    const Vec3 position = t.Position() + angle * distance;
    camera->SetPosition(position);
    camera->SetRotation(Quat::LookRotation(t.Position() - position, Vec3::Up()));
}

void CameraMove::OnCreate() {
    SetEnabled(false);
    cameraTransform = MainCameraTransform(*this);
}

void CameraMove::MoveStart(Vec3 position, Vec3 rotation, float time, Callback action) {
    MoveStart(position, time, std::move(action));
    // Must come after the call above, which sets targetRotation to the current rotation and would
    // overwrite this value.
    targetRotation = Quat::Euler(rotation);
}

void CameraMove::MoveStart(Vec3 position, float time, Callback action) {
    SetEnabled(true);
    this->time = 0.0f;
    arriveTime = time;
    engine::Transform* camera = cameraTransform.Get();
    startPosition = camera ? camera->Position() : Vec3{};
    startRotation = camera ? camera->Rotation() : Quat{};
    targetPosition = position;
    // Equal start and target rotations keep the orientation unchanged during a move that gives
    // just a position.
    targetRotation = startRotation;
    arriveAction = std::move(action);
}

void CameraMove::MoveEnd() { SetEnabled(false); }

void CameraMove::LateUpdate() {
    time += engine::Time::deltaTime;
    const float t = time / arriveTime;
    // Clamped so that a curve that overshoots cannot carry the camera past either end. With an
    // arriveTime of 2 and a linear curve, 0.5 seconds give 0.25.
    const float k = engine::Maths::Clamp01(animationCurve.Evaluate(t));
    if (engine::Transform* camera = cameraTransform.Get()) {
        camera->SetPosition(Vec3::Lerp(startPosition, targetPosition, k));
        camera->SetRotation(Quat::Lerp(startRotation, targetRotation, k));
    }
    if (t >= 1.0f) {
        // Disabled before the callback; the other way round, a move begun by the callback would be
        // switched off at once.
        SetEnabled(false);
        if (arriveAction) arriveAction();
    }
}

} // namespace game

void engine::Fields<game::CameraFollow>::Declare(TypeBuilder<game::CameraFollow>& t) {
    t.Field("distance", &game::CameraFollow::distance).Field("target", &game::CameraFollow::target);
}

void engine::Fields<game::CameraMove>::Declare(TypeBuilder<game::CameraMove>& t) {
    t.Field("animationCurve", &game::CameraMove::animationCurve);
}
