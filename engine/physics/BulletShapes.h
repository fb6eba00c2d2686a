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

} // namespace engine
