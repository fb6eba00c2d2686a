#pragma once
// Overlap tests for pairs with a trigger, which skip Bullet's contact generation.
#include <btBulletDynamicsCommon.h>

namespace engine {

// The gap between two convex shapes, negative (not to scale) when they overlap.
btScalar Separation(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb);

} // namespace engine
