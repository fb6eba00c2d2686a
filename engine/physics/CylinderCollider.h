#pragma once
// A cylinder collider with flat ends, along one local axis.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ColliderGeometry::Kind::Cylinder, 2.0f) {}
};

template <> struct Fields<CylinderCollider> {
    static void Declare(TypeBuilder<CylinderCollider>& type) { type.Inherit<AxialCollider>(); }
};

} // namespace engine
