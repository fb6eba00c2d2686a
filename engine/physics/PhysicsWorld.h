#pragma once
// The physics of one scene, on Bullet. Colliders and rigid bodies enter it when they are
// enabled on an active object and leave it when disabled, deactivated or destroyed.
//
// Each step: the transforms of static colliders, kinematic bodies and colliders of
// bodies are pushed to the simulation (a dynamic body whose transform was moved since
// the last step is put there), the simulation advances, dynamic bodies write their pose
// back, and contacts that began or ended are turned into reports, which DeliverReports
// hands to components afterwards. A step finds contacts at the poses it began with (so a
// report may come one step after the touch). A contact begins within 0.01 units and ends
// beyond 0.02. Reports need a rigid body on at least one side.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Ref.h"

namespace engine {

class BulletWorld;
class Collider;
class RigidBody;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;            // world space
    Vec3 normal;           // of the surface hit, unit length, world space
    float distance = 0.0f; // along the ray from its origin
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of dt seconds.
    void Step(float dt);
    // Collision and trigger reports collected during the step, handed to components; a
    // report whose parties died or left the world since is dropped.
    void DeliverReports();

    // Every collider that the ray meets within maxDistance, triggers included, whose
    // object's layer is in layerMask, in the order the simulation finds them (not sorted
    // by distance). Queries see poses as of the last step (and objects that entered
    // since at the pose they entered with); SyncTransforms first to see later moves.
    std::vector<RaycastHit> RayCastAll(const Ray& ray, float maxDistance,
                                       uint32_t layerMask = ProjectSettings::Current().DefaultQueryMask()) const;
    // Pushes moved transforms to the simulation now instead of at the next step.
    void SyncTransforms();

    // The rigid bodies in the world now.
    int BodyCount() const;

    Vec3 Gravity() const; // world units per second squared
    void SetGravity(Vec3 value);

private:
    friend class Collider;
    friend class RigidBody;

    std::unique_ptr<BulletWorld> bullet;
};

} // namespace engine
