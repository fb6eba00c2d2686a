/*
 * Turns a round collider's local radius, height and axis into scaled measurements; the setters
 * store a value and then call ShapeChanged, while Geometry reads the fields afresh on each call.
 */
#include "engine/physics/AxialCollider.h"

#include "engine/physics/AxisScale.h"

namespace engine {

void Fields<AxialCollider>::Declare(TypeBuilder<AxialCollider>& type) {
    type.Inherit<Collider>()
        .Field("radius", &AxialCollider::radius)
        .Field("height", &AxialCollider::height)
        .Field("direction", &AxialCollider::direction);
}

void AxialCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void AxialCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

void AxialCollider::SetDirection(Axis value) {
    direction = value;
    ShapeChanged();
}

ColliderGeometry AxialCollider::Geometry(Vec3 worldScale) const {
    ColliderGeometry g;
    g.kind = kind;
    g.axis = direction;
    const AxisScale scale(worldScale, direction);
    // Signs are dropped: under scale (2, -3, 4) along Y, radius 0.5 becomes 2 and height 2 becomes
    // 6.
    g.radius = std::abs(radius) * scale.across;
    g.height = std::abs(height) * scale.along;
    return g;
}

} // namespace engine
