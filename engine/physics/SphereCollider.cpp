/*
 * Gives the physics a sphere in world units, computed from the stored radius each time Geometry is
 * asked.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Fields<SphereCollider>::Declare(TypeBuilder<SphereCollider>& type) {
    type.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    // Signs are dropped before comparing, so a scale of (1, -3, 2) gives 3 and a radius of 0.5
    // becomes 1.5.
    const float scale = std::max({std::abs(worldScale.x), std::abs(worldScale.y), std::abs(worldScale.z)});
    g.radius = std::abs(radius) * scale;
    return g;
}

} // namespace engine
