#pragma once
// A sphere collider; a non-uniform scale grows it by its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius; } // local units
    void SetRadius(float value);

    ColliderGeometry Geometry(Vec3 worldScale) const override;

private:
    friend struct Fields<SphereCollider>;
    float radius = 0.5f;
};

template <> struct Fields<SphereCollider> { static void Declare(TypeBuilder<SphereCollider>& type); };

} // namespace engine
