#pragma once
// The Bullet shapes that stand for colliders, made once and resized in place.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"

namespace engine {

// A new Bullet shape of the geometry's kind, to be sized by ApplyGeometry.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g);
// Sizes a shape made by MakeShape for a geometry of the same kind and axis.
void ApplyGeometry(btCollisionShape& shape, const ColliderGeometry& g);
// The shape of one collider on a collision object: the object's own, or a child of its
// compound. Each such shape points at its collider's slot and holds its id, so a step's
// pairs are named without a visit to the body's slot.
const btCollisionShape* ShapeOf(const btCollisionObject& object, int childIndex);
// A trigger's collision object: Bullet makes no contacts for it.
inline bool IsTrigger(const btCollisionObject& object) {
    return object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}

} // namespace engine
