#pragma once
// The castaway: which body is shown (alone in the water, in a lifesaver, on a raft),
// which rigid body carries them and how fast it may go, which face they wear, and how
// a ripple pushes them.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class Animator;
class MeshRenderer;
class RigidBody;
} // namespace engine

namespace game {

class JumpController;
class MoveController;

enum class CharacterState : int32_t { InWater = 0, InLifesaver = 1, InRaft = 2, InLand = 3 };
enum class CharacterFace : int32_t { Happy01 = 0, Happy02, Sad01, Sad02, Sad03, Sad04, Angly01, Wink01 };
enum class AnimationState : int32_t { Idle = 0, Floating = 1, Climbing = 2 };

class CharacterController : public engine::Component {
public:
    // The entries of stateObjects, by their fixed index.
    static constexpr int WaterBody = 0, Lifesaver = 1, Raft = 2;
    // The face's material slot on the body renderer.
    static constexpr int FaceSlot = 3;

    void SetCharacterState(game::CharacterState characterState);
    void Initialize() { SetCharacterState(initState); }
    // The raft's position on the raft, else the water body's (even while it is hidden).
    Vec3 GetPosition() const;
    // Pushes the current body away from forcePosition with strength force, turns its
    // front that way and holds its speed to maxSpeed.
    void AddForce(Vec3 forcePosition, float force);
    void SetFace(CharacterFace characterFace);

    game::CharacterState CharacterState() const { return characterState; }
    game::CharacterState InitState() const { return initState; }
    engine::Animator* Animator() const { return animator.Get(); }
    game::MoveController* MoveController() const { return moveController.Get(); }
    game::JumpController* JumpController() const { return jumpController.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& StateObjects() const { return stateObjects; }
    engine::RigidBody* Rigidbody() const { return rigidbody.Get(); }
    float MaxSpeed() const { return maxSpeed; }

    engine::Ref<engine::Transform> rightHand; // where the right hand holds things

private:
    friend struct engine::Fields<CharacterController>;

    game::CharacterState initState = game::CharacterState::InWater;
    std::vector<engine::Ref<engine::SceneObject>> stateObjects; // water body, lifesaver, raft
    engine::Ref<engine::Animator> animator;                     // its object also carries the AniEventHandler
    engine::Ref<game::MoveController> moveController;
    engine::Ref<game::JumpController> jumpController;
    engine::Ref<engine::MeshRenderer> body;
    std::vector<engine::Material> faceMaterials; // one per CharacterFace
    float maxSpeed = 6.0f;
    engine::Ref<engine::RigidBody> rigidbody;
    game::CharacterState characterState = game::CharacterState::InWater;
};

} // namespace game

template <> struct engine::EnumNames<game::CharacterState> {
    static constexpr std::pair<game::CharacterState, const char*> entries[] = {
        {game::CharacterState::InWater, "InWater"},
        {game::CharacterState::InLifesaver, "InLifesaver"},
        {game::CharacterState::InRaft, "InRaft"},
        {game::CharacterState::InLand, "InLand"}};
};
template <> struct engine::EnumNames<game::CharacterFace> {
    static constexpr std::pair<game::CharacterFace, const char*> entries[] = {
        {game::CharacterFace::Happy01, "Happy01"}, {game::CharacterFace::Happy02, "Happy02"},
        {game::CharacterFace::Sad01, "Sad01"},     {game::CharacterFace::Sad02, "Sad02"},
        {game::CharacterFace::Sad03, "Sad03"},     {game::CharacterFace::Sad04, "Sad04"},
        {game::CharacterFace::Angly01, "Angly01"}, {game::CharacterFace::Wink01, "Wink01"}};
};
template <> struct engine::Fields<game::CharacterController> {
    static void Declare(TypeBuilder<game::CharacterController>& type);
};
