#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis; its height
// is end to end, caps included. A height below twice the radius makes it a sphere.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ColliderGeometry::Kind::Capsule, 2.0f) {}
};

template <> struct Fields<CapsuleCollider> {
    static void Declare(TypeBuilder<CapsuleCollider>& type) { type.Inherit<AxialCollider>(); }
};

} // namespace engine
