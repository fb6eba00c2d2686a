/*
 * Stores a collider's settings and marks its record in the physics world when they change. The
 * record exists only while the collider is in the world, so each setter works outside it too and
 * just keeps the value.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void Fields<Collider>::Declare(TypeBuilder<Collider>& type) {
    type.Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction);
}

void Collider::SetCenter(Vec3 value) {
    if (center == value) return;
    center = value;
    SetupChanged();
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    SetupChanged();
}

void Collider::SetFriction(float value) {
    if (friction == value) return;
    friction = value;
    SetupChanged();
}

// Null both outside the world and for a static collider, whose record has no owner.
RigidBody* Collider::AttachedRigidBody() const { return slot && slot->owner ? slot->owner->body : nullptr; }

void Collider::OnEnable() { scene().Physics().bullet->Add(*this); }

void Collider::OnDisable() {
    if (slot) slot->world->Remove(*this);
}

void Collider::OnDestroy() {
    if (slot) slot->world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (slot) slot->shapeDirty = true;
}

void Collider::SetupChanged() {
    if (slot) slot->setupDirty = true;
}

} // namespace engine
