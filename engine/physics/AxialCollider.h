#pragma once
// The round colliders that lie along one local axis: a radius across it and a height
// along it. Changes take effect at the next physics step.
#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    float Radius() const { return radius; } // local units
    void SetRadius(float value);
    float Height() const { return height; } // end to end, local units
    void SetHeight(float value);
    Axis Direction() const { return direction; }
    void SetDirection(Axis value);

    ColliderGeometry Geometry(Vec3 worldScale) const override;

protected:
    AxialCollider(ColliderGeometry::Kind kind, float height) : height(height), kind(kind) {}

private:
    friend struct Fields<AxialCollider>;
    float radius = 0.5f;
    float height;
    Axis direction = Axis::Y;
    ColliderGeometry::Kind kind;
};

template <> struct Fields<AxialCollider> { static void Declare(TypeBuilder<AxialCollider>& type); };

} // namespace engine
