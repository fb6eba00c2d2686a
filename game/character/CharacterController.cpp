/*
 * Switches the castaway between holder objects. SetCharacterState hides the state objects, shows
 * those of the new state, hangs the model under the holder and takes over its rigid body and speed
 * cap; AddForce then works on that body and cap. GetPosition answers from the same list, by the
 * stored state. The camera is handed the body last, once it has been chosen. Absent entries and
 * references are skipped, so a partly filled scene still runs.
 */
#include "game/character/CharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/JumpController.h"
#include "game/character/MoveController.h"
#include "game/presentation/CameraFollow.h"
#include "game/ui/Tween.h"

namespace game {

namespace {
// An index past the end gives null just like an empty reference, so callers need a single null
// test.
engine::SceneObject* Entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index) {
    return index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}
} // namespace

void CharacterController::SetCharacterState(game::CharacterState state) {
    characterState = state;
    // InLand enters neither branch below: it leaves these objects hidden and keeps the previous
    // rigidbody, maxSpeed and model parent.
    for (const auto& entry : stateObjects)
        if (engine::SceneObject* o = entry.Get()) o->SetActive(false);

    engine::SceneObject* water = Entry(stateObjects, WaterBody);
    engine::SceneObject* lifesaver = Entry(stateObjects, Lifesaver);
    engine::SceneObject* raft = Entry(stateObjects, Raft);
    engine::Transform* model = animator ? &animator->transform() : nullptr;
    // The speed cap changes even when the holder is absent; the body and the model's parent then
    // stay as they were.
    auto carryOn = [&](engine::SceneObject* holder, float speed) {
        maxSpeed = speed;
        if (!holder) return;
        rigidbody = holder->GetComponent<engine::RigidBody>();
        holder->SetActive(true);
        if (model) model->SetParent(&holder->transform(), true);
    };

    if (state == game::CharacterState::InWater || state == game::CharacterState::InLifesaver) {
        // The water body carries the castaway in both states; the lifesaver is shown in addition
        // and supplies no rigid body.
        carryOn(water, 6.0f);
        if (state == game::CharacterState::InLifesaver && lifesaver) {
            lifesaver->SetActive(true);
            if (TweenScale* grow = lifesaver->GetComponent<TweenScale>()) grow->Play();
        }
    } else if (state == game::CharacterState::InRaft) {
        carryOn(raft, 20.0f);
        if (lifesaver)
            if (TweenScale* shrink = lifesaver->GetComponent<TweenScale>()) shrink->ReversePlay();
    }

    engine::Camera* camera = engine::Camera::Main();
    CameraFollow* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    // Must come after carryOn, which may have replaced rigidbody; earlier, the camera would follow
    // the previous body.
    if (follow && rigidbody) follow->FollowStart(rigidbody->transform());
}

Vec3 CharacterController::GetPosition() const {
    // InLand also reads the water body. Without the entry, the position of this component's own
    // object is returned.
    const int index = characterState == game::CharacterState::InRaft ? Raft : WaterBody;
    engine::SceneObject* holder = Entry(stateObjects, index);
    return holder ? holder->transform().Position() : transform().Position();
}

void CharacterController::AddForce(Vec3 forcePosition, float force) {
    engine::RigidBody* body = rigidbody.Get();
    if (!body) return;
    // Points from forcePosition to the body: with the body at (3, 0, 4) and the force at the
    // origin it is (0.6, 0, 0.8), so a force of 10 pushes with (6, 0, 8).
    const Vec3 direction = (body->transform().Position() - forcePosition).Normalized();
    body->AddForce(direction * force, engine::ForceMode::Force);
    // The cross product grows with the sine of the angle between front and push: 5 at 90 degrees,
    // 2.5 at 30, and 0 once they line up, so the turning fades out by itself.
    body->AddTorque(Vec3::Cross(body->transform().Forward(), direction) * 5.0f, engine::ForceMode::Acceleration);
    body->SetVelocity(Vec3::ClampLength(body->Velocity(), maxSpeed));
}

void CharacterController::SetFace(CharacterFace face) {
    engine::MeshRenderer* renderer = body.Get();
    // A negative face turns into a huge unsigned index, so the one size comparison below rejects
    // both ends of the range.
    const size_t index = static_cast<size_t>(face);
    if (!renderer || index >= faceMaterials.size()) return;
    std::vector<engine::Material> materials = renderer->Materials();
    // A renderer with two materials grows to four, which makes slot 3 valid; slot 2 is then a
    // default material.
    if (materials.size() <= FaceSlot) materials.resize(FaceSlot + 1);
    materials[FaceSlot] = faceMaterials[index];
    renderer->SetMaterials(std::move(materials));
}

} // namespace game

// characterState is not declared, so it stays InWater until SetCharacterState runs. maxSpeed and
// rigidbody are starting values that carryOn overwrites.
void engine::Fields<game::CharacterController>::Declare(TypeBuilder<game::CharacterController>& t) {
    t.Field("initState", &game::CharacterController::initState)
        .Field("stateObjects", &game::CharacterController::stateObjects)
        .Field("animator", &game::CharacterController::animator)
        .Field("moveController", &game::CharacterController::moveController)
        .Field("jumpController", &game::CharacterController::jumpController)
        .Field("body", &game::CharacterController::body)
        .Field("faceMaterials", &game::CharacterController::faceMaterials)
        .Field("maxSpeed", &game::CharacterController::maxSpeed)
        .Field("rigidbody", &game::CharacterController::rigidbody)
        .Field("rightHand", &game::CharacterController::rightHand);
}
