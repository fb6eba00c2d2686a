/*
 * Holds a rigid body's settings and applies them to its Bullet body while it is in the physics
 * world. Setters write the field first, then have the world apply it if there is a slot; without
 * one, the field is what remains. Velocities have two homes: Bullet's body while in the world, the
 * fields outside it, with OnDisable copying from the first to the second.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The world-space inertia tensor, to turn an angular acceleration into a torque.
btMatrix3x3 WorldInertia(const btRigidBody& rb) {
    // Scales the columns of the rotation R by the local inertia and multiplies by R transposed,
    // giving R * I * R^T. A body turned 90 degrees about Z with local inertia (1, 2, 3) gets (2,
    // 1, 3) about the world axes.
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    return basis.scaled(rb.getLocalInertia()) * basis.transpose();
}

} // namespace

void Fields<RigidBody>::Declare(TypeBuilder<RigidBody>& type) {
    type.Field("mass", &RigidBody::mass)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("freezePositionX", &RigidBody::freezePositionX)
        .Field("freezePositionY", &RigidBody::freezePositionY)
        .Field("freezePositionZ", &RigidBody::freezePositionZ)
        .Field("freezeRotationX", &RigidBody::freezeRotationX)
        .Field("freezeRotationY", &RigidBody::freezeRotationY)
        .Field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

void RigidBody::SetMass(float value) {
    // Kept above zero because Bullet takes a mass of 0 to mean a body that does not move.
    mass = std::max(value, 1e-6f);
    if (slot) slot->world->ApplyMassAndGravity(*slot.slot);
}

void RigidBody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    if (slot) slot->world->ApplyDamping(*slot.slot);
}

void RigidBody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (slot) slot->world->ApplyDamping(*slot.slot);
}

void RigidBody::SetUseGravity(bool value) {
    useGravity = value;
    if (slot) slot->world->ApplyMassAndGravity(*slot.slot);
}

void RigidBody::SetKinematic(bool value) {
    // A repeated call must not run the switch again, since a body made dynamic starts at rest.
    if (isKinematic == value) return;
    isKinematic = value;
    if (slot) slot->world->ApplyKinematic(*slot.slot);
}

void RigidBody::SetFreezePosition(bool x, bool y, bool z) {
    freezePositionX = x;
    freezePositionY = y;
    freezePositionZ = z;
    // The held velocity loses its frozen axes too, so a body outside the world does not enter with
    // motion along them.
    velocity = {x ? 0.0f : velocity.x, y ? 0.0f : velocity.y, z ? 0.0f : velocity.z};
    if (slot) slot->world->ApplyFreeze(*slot.slot);
}

void RigidBody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX = x;
    freezeRotationY = y;
    freezeRotationZ = z;
    angularVelocity = {x ? 0.0f : angularVelocity.x, y ? 0.0f : angularVelocity.y, z ? 0.0f : angularVelocity.z};
    if (slot) slot->world->ApplyFreeze(*slot.slot);
}

bool RigidBody::PositionFrozen(Axis axis) const {
    return axis == Axis::X ? freezePositionX : (axis == Axis::Y ? freezePositionY : freezePositionZ);
}

bool RigidBody::RotationFrozen(Axis axis) const {
    return axis == Axis::X ? freezeRotationX : (axis == Axis::Y ? freezeRotationY : freezeRotationZ);
}

Vec3 RigidBody::Velocity() const {
    return slot ? BulletWorld::FromBullet(slot->rigidBody->getLinearVelocity()) : velocity;
}

void RigidBody::SetVelocity(Vec3 value) {
    velocity = {freezePositionX ? 0.0f : value.x, freezePositionY ? 0.0f : value.y, freezePositionZ ? 0.0f : value.z};
    // A kinematic body follows its transform, so Bullet is not given the velocity.
    if (slot && !isKinematic) slot->rigidBody->setLinearVelocity(BulletWorld::ToBullet(velocity));
}

Vec3 RigidBody::AngularVelocity() const {
    return slot ? BulletWorld::FromBullet(slot->rigidBody->getAngularVelocity()) : angularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 value) {
    angularVelocity = {freezeRotationX ? 0.0f : value.x, freezeRotationY ? 0.0f : value.y,
                       freezeRotationZ ? 0.0f : value.z};
    if (slot && !isKinematic) slot->rigidBody->setAngularVelocity(BulletWorld::ToBullet(angularVelocity));
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (!slot || isKinematic) return;
    btRigidBody& rb = *slot->rigidBody;
    const btVector3 f = BulletWorld::ToBullet(force);
    // Bullet turns a force into velocity inside its step, after damping; impulses act now.
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Bullet divides by the mass again, which cancels it: an acceleration of 3 on a mass of 2
    // becomes a force of 6 and still speeds the body up by 3 per second.
    case ForceMode::Acceleration: rb.applyCentralForce(f * mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass); break;
    }
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!slot || isKinematic) return;
    btRigidBody& rb = *slot->rigidBody;
    const btVector3 t = BulletWorld::ToBullet(torque);
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    // The inertia plays the part of mass here, but depends on direction, so it is taken in world
    // axes at the body's present rotation.
    case ForceMode::Acceleration: rb.applyTorque(WorldInertia(rb) * t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.applyTorqueImpulse(WorldInertia(rb) * t); break;
    }
}

void RigidBody::OnEnable() { scene().Physics().bullet->Add(*this); }

void RigidBody::OnDisable() {
    if (!slot) return;
    // Kept for when the body comes back.
    velocity = Velocity();
    angularVelocity = AngularVelocity();
    // Comes last: once the slot is gone, the two getters return the fields themselves, and
    // Bullet's current velocities would be lost.
    slot->world->Remove(*this);
}

void RigidBody::OnDestroy() {
    if (slot) slot->world->Remove(*this);
}

} // namespace engine
