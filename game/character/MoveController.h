#pragma once
// Walks the character model to a point over walkable ground (colliders tagged
// "Walkable"): a fixed speed every physics step, on the height of the ground under it,
// riding along as a child of that ground; where the way ahead has no ground it jumps
// across with the jump controller. On arrival the animator goes to "Idle" and the
// reached callback runs once.
//
// The walk puts the model's origin on the ground it finds. The castaway's origin is its
// middle (where it floats in the sea), so the scene lays walkable colliders as thin
// triggers half a body above the deck and the sand they stand for.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace game {

class MoveController : public engine::Component {
public:
    // Starts or restarts a walk; an earlier callback is dropped uncalled.
    void SetDestination(Vec3 destination, Callback reachedCallback);
    // Stops walking; sets no trigger and calls nothing.
    void MoveEnd() { move = false; }
    // Puts the model on the walkable ground under pos at once, riding along with it, as
    // a walk that ended there would; false (and nothing moved) where there is none.
    bool StandOn(Vec3 pos);
    // The walkable collider under pos (probed from 5 units above, 10 down), or none.
    engine::Collider* GetWalkablePlace(Vec3 pos) const;
    // The first point on the line from startPos towards endPos (at startPos's height)
    // that lies over walkable ground other than startPos's, carried up to 1 unit further
    // in; endPos when the line meets none.
    Vec3 GetOtherWalkablePlace(Vec3 startPos, Vec3 endPos) const;
    void FixedUpdate() override;

    bool Moving() const { return move; }

private:
    friend struct engine::Fields<MoveController>;
    struct GroundHit {
        engine::Collider* collider = nullptr;
        Vec3 point;
    };
    GroundHit Probe(Vec3 pos) const;
    // "Idle", then the reached callback, once.
    void ReachedDestination();
    // The walk has no ground ahead: jump to the next ground before the destination, or
    // straight to the destination when there is none.
    void JumpGap(Vec3 pos, Vec3 dir);

    engine::Ref<engine::Transform> target; // the character model, which carries the animator
    float walkSpeed = 2.5f;                // units per second
    float searchDistance = 0.0f;           // set by the scene; the walk does not read it
    bool move = false;
    Vec3 destination; // its height follows the ground while walking
    Callback reachedCallback;
    engine::Ref<engine::Animator> character;
};

} // namespace game

template <> struct engine::Fields<game::MoveController> {
    static void Declare(TypeBuilder<game::MoveController>& type);
};
