#pragma once
// A cylinder collider with flat ends, along one local axis.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    float Radius() const { return radius; } // local units
    void SetRadius(float value);
    float Height() const { return height; } // end to end, local units
    void SetHeight(float value);
    Axis Direction() const { return direction; }
    void SetDirection(Axis value);

    ColliderGeometry Geometry(Vec3 worldScale) const override;

private:
    friend struct Fields<CylinderCollider>;
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;
};

template <> struct Fields<CylinderCollider> {
    static void Declare(TypeBuilder<CylinderCollider>& type);
};

} // namespace engine
