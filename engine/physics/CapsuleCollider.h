#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. A height
// below twice the radius makes it a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; } // local units
    // The change takes effect at the next physics step.
    void SetRadius(float value);
    float Height() const { return height; } // end to end, caps included, local units
    void SetHeight(float value);
    Axis Direction() const { return direction; }
    void SetDirection(Axis value);

    ColliderGeometry Geometry(Vec3 worldScale) const override;

private:
    friend struct Fields<CapsuleCollider>;
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;
};

template <> struct Fields<CapsuleCollider> {
    static void Declare(TypeBuilder<CapsuleCollider>& type);
};

} // namespace engine
