/*
 * Moves the character model one physics step at a time towards a destination, keeps it on the
 * walkable ground and hands over to the jump controller where that ground ends. SetDestination
 * arms the walk and FixedUpdate advances it; what counts as ground is decided in Probe. A gap
 * switches the walk off for the length of the jump, and the landing callback can call
 * SetDestination again to go on with the same destination and callback.
 */
#include "game/character/MoveController.h"

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/character/CharacterController.h"
#include "game/character/JumpController.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
void SetTrigger(const engine::Ref<engine::Animator>& animator, const std::string& name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}
// The first of from + dir * d, for d = first, first + 0.5, ... below limit, that is ground.
template <class IsGround>
std::optional<Vec3> FirstGroundAlong(Vec3 from, Vec3 dir, float first, float limit, IsGround isGround) {
    // With first 0.5 and limit 2 the points at 0.5, 1.0 and 1.5 are tested, not 2 itself. Ground
    // narrower than the half-unit spacing can fall between two points.
    for (float d = first; d < limit; d += 0.5f)
        if (isGround(from + dir * d)) return from + dir * d;
    return std::nullopt;
}
// Up to 1 unit further in from base, rather than on the very edge of the ground found there.
template <class IsGround> Vec3 IntoGround(Vec3 base, Vec3 dir, IsGround isGround) {
    // Farthest first: if the ground reaches 0.7 past base, 1.0 misses and 0.5 is taken.
    for (float d : {1.0f, 0.5f, 0.0f})
        if (isGround(base + dir * d)) return base + dir * d;
    return base;
}
} // namespace

void MoveController::SetDestination(Vec3 dest, Callback callback) {
    game::CharacterController* castaway = GameManager::Castaway();
    character = castaway ? castaway->Animator() : nullptr;
    SetTrigger(character, "Walking");
    move = true;
    destination = dest;
    reachedCallback = std::move(callback);
    // Aims at the model's own height, so it turns towards dest without tilting up or down.
    if (engine::Transform* t = target.Get()) t->LookAt({dest.x, t->Position().y, dest.z});
}

bool MoveController::StandOn(Vec3 pos) {
    engine::Transform* t = target.Get();
    if (!t) return false;
    scene().Physics().SyncTransforms(); // the ground may have been put there this frame
    const GroundHit ground = Probe(pos);
    if (!ground.collider) return false;
    t->SetParent(&ground.collider->transform(), true);
    t->SetPosition({pos.x, ground.point.y, pos.z});
    return true;
}

MoveController::GroundHit MoveController::Probe(Vec3 pos) const {
    // Starting 5 above and reaching 10 down, the ray covers 5 units either side of pos: for a
    // height of 1, surfaces from 6 down to -4.
    const engine::Ray down{pos + Vec3{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    // In the order the physics reports them: the first walkable one wins, not the nearest.
    for (const engine::RaycastHit& hit : scene().Physics().RayCastAll(down, 10.0f))
        if (engine::Collider* c = hit.collider.Get(); c && c->sceneObject().CompareTag("Walkable"))
            return {c, hit.point};
    return {};
}

engine::Collider* MoveController::GetWalkablePlace(Vec3 pos) const { return Probe(pos).collider; }

Vec3 MoveController::GetOtherWalkablePlace(Vec3 startPos, Vec3 endPos) const {
    engine::Collider* start = GetWalkablePlace(startPos);
    const Vec3 end{endPos.x, startPos.y, endPos.z};
    const Vec3 dir = (end - startPos).Normalized();
    const float dist = Vec3::Distance(startPos, end);
    auto otherGround = [&](Vec3 p) {
        engine::Collider* c = GetWalkablePlace(p);
        // When startPos has no ground, start is null and whatever walkable collider comes first
        // counts as other ground.
        return c && c != start;
    };

    const Vec3 place = FirstGroundAlong(startPos, dir, 0.5f, dist, otherGround).value_or(endPos);
    return (place - end).SqrLength() >= 1e-10f ? IntoGround(place, dir, otherGround) : place;
}

void MoveController::FixedUpdate() {
    engine::Transform* t = target.Get();
    if (!move || !t) return;

    Vec3 pos = Vec3::MoveTowards(t->Position(), destination, walkSpeed * engine::Time::fixedDeltaTime);
    // Probes the spot the model stands on before this step, so its height follows the ground one
    // step behind its horizontal movement.
    if (const GroundHit ground = Probe(t->Position()); ground.collider) {
        pos.y = ground.point.y;
        // Riding along: the model moves with the raft or island it stands on.
        engine::Transform& surface = ground.collider->transform();
        if (t->Parent() != &surface) t->SetParent(&surface, true);
    }
    t->SetPosition(pos);
    // Levels the destination with the model so that the distance below is purely horizontal.
    // Otherwise a destination 2 units above the ground would never come within 0.5 and the walk
    // would not end.
    destination.y = pos.y;

    if (Vec3::Distance(pos, destination) < 0.5f) {
        ReachedDestination();
        return;
    }
    const Vec3 dir = (destination - pos).Normalized();
    if (Probe(pos + dir * 0.5f).collider) return;
    JumpGap(pos, dir);
}

void MoveController::JumpGap(Vec3 pos, Vec3 dir) {
    // FixedUpdate does nothing while this is false, so the walk does not move the model against
    // the jump.
    move = false;
    SetTrigger(character, "Jumping");
    game::CharacterController* castaway = GameManager::Castaway();
    game::JumpController* jumper = castaway ? castaway->JumpController() : nullptr;
    if (!jumper) return;

    auto isGround = [this](Vec3 p) { return Probe(p).collider != nullptr; };
    // The search starts at 1.0 because FixedUpdate has just found no ground at 0.5 along the same
    // line.
    const std::optional<Vec3> across = FirstGroundAlong(pos, dir, 1.0f, Vec3::Distance(pos, destination), isGround);

    engine::Ref<MoveController> self(this);
    if (!across) {
        // No ground before the destination: straight there, and that is the arrival.
        jumper->SetJump(destination, [self] {
            MoveController* walker = self.Get();
            if (!walker || !walker->reachedCallback) return;
            // Runs from a local copy, since the callback may start a new walk and so replace the
            // member while it is executing.
            const Callback reached = walker->reachedCallback;
            reached();
        });
        return;
    }
    jumper->SetJump(IntoGround(*across, dir, isGround), [self, pos] {
        MoveController* walker = self.Get();
        if (!walker) return;
        if (Vec3::Distance(pos, walker->destination) < 0.5f) {
            walker->ReachedDestination();
        } else {
            walker->SetDestination(walker->destination, walker->reachedCallback);
        }
    });
}

void MoveController::ReachedDestination() {
    SetTrigger(character, "Idle");
    // Cleared before the callback runs: a callback that starts the next walk sets it again, and
    // clearing it afterwards would stop that walk.
    move = false;
    InvokeOnce(reachedCallback);
}

} // namespace game

void engine::Fields<game::MoveController>::Declare(TypeBuilder<game::MoveController>& type) {
    type.Field("target", &game::MoveController::target)
        .Field("walkSpeed", &game::MoveController::walkSpeed)
        .Field("searchDistance", &game::MoveController::searchDistance);
}
