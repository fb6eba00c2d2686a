/*
 * Passes each call on to the BulletWorld it owns, which keeps Bullet's types out of the public
 * header.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : bullet(std::make_unique<BulletWorld>()) {}

// Defined here because unique_ptr needs the complete BulletWorld to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { bullet->Step(dt); }

void PhysicsWorld::DeliverReports() { bullet->DeliverReports(); }

std::vector<RaycastHit> PhysicsWorld::RayCastAll(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    return bullet->RayCastAll(ray, maxDistance, layerMask);
}

void PhysicsWorld::SyncTransforms() { bullet->SyncTransforms(); }

int PhysicsWorld::BodyCount() const { return bullet->BodyCount(); }

Vec3 PhysicsWorld::Gravity() const { return bullet->Gravity(); }

void PhysicsWorld::SetGravity(Vec3 value) { bullet->SetGravity(value); }

} // namespace engine
