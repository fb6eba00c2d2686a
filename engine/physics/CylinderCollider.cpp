/*
 * Turns the stored radius, height and axis into the world-size cylinder that Geometry returns;
 * each setter stores its value as given and then calls ShapeChanged.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/AxisScale.h"

namespace engine {

void Fields<CylinderCollider>::Declare(TypeBuilder<CylinderCollider>& type) {
    type.Inherit<Collider>()
        .Field("radius", &CylinderCollider::radius)
        .Field("height", &CylinderCollider::height)
        .Field("direction", &CylinderCollider::direction);
}

void CylinderCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void CylinderCollider::SetDirection(Axis value) {
    direction = value;
    ShapeChanged();
}

ColliderGeometry CylinderCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Cylinder;
    g.axis = direction;
    const AxisScale scale(worldScale, direction);
    // The setters accept negative sizes, so the sign is dropped here: a radius of -0.5 measures
    // 0.5 before scaling.
    g.radius = std::abs(radius) * scale.across;
    g.height = std::abs(height) * scale.along;
    return g;
}

} // namespace engine
