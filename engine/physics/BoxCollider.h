#pragma once
// A box collider, centred on the collider's centre and aligned with its object's axes.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return size; } // edge lengths in local units
    void SetSize(Vec3 value);

    ColliderGeometry Geometry(Vec3 worldScale) const override;

private:
    friend struct Fields<BoxCollider>;
    Vec3 size = Vec3::One();
};

template <> struct Fields<BoxCollider> { static void Declare(TypeBuilder<BoxCollider>& type); };

} // namespace engine
