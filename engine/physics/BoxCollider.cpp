/*
 * Keeps a box's local edge lengths, calls ShapeChanged when they are set, and works out scaled
 * half extents on request.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void Fields<BoxCollider>::Declare(TypeBuilder<BoxCollider>& type) {
    type.Inherit<Collider>().Field("size", &BoxCollider::size);
}

void BoxCollider::SetSize(Vec3 value) {
    size = value;
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    // Signs cancel out, so an edge of 2 under scale -3 gives 3.
    g.halfExtents = {std::abs(size.x * worldScale.x) * 0.5f, std::abs(size.y * worldScale.y) * 0.5f,
                     std::abs(size.z * worldScale.z) * 0.5f};
    return g;
}

} // namespace engine
