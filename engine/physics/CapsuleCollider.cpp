/*
 * Stores a capsule's size fields and turns them into world-unit geometry on request. Each setter
 * writes its field and then flags the shape, even for an unchanged value, so the resize waits for
 * the world's next step.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/AxisScale.h"

namespace engine {

void Fields<CapsuleCollider>::Declare(TypeBuilder<CapsuleCollider>& type) {
    type.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis value) {
    direction = value;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.axis = direction;
    const AxisScale scale(worldScale, direction);
    // Sizes count by magnitude: a radius of -0.5 with an across scale of 2 gives 1.
    g.radius = std::abs(radius) * scale.across;
    g.height = std::abs(height) * scale.along;
    return g;
}

} // namespace engine
