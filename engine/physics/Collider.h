#pragma once
// The base of every collider: a shape on a scene object, in the object's local space
// (moved by its centre offset, sized by the object's scale). A collider on an object
// with a rigid body, or below one, belongs to the nearest such body and moves with it;
// any other collider is static and follows its transform. A trigger reports overlaps
// instead of colliding.
#include <utility>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class RigidBody;
struct ColliderSlot;

// The long axis of a capsule or cylinder, in the object's local space.
enum class Axis { X, Y, Z };

template <> struct EnumNames<Axis> {
    static constexpr std::pair<Axis, const char*> entries[] = {{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}};
};

// A collider's shape in world units, once its object's scale is applied.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    Axis axis = Axis::Y;
    Vec3 halfExtents;    // box
    float radius = 0.0f; // sphere, capsule, cylinder
    float height = 0.0f; // capsule (caps included) and cylinder, along the axis
    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
public:
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // A contact's friction is the geometric mean of its two colliders' values; a body
    // with several colliders uses its first solid one's for all of them.
    float Friction() const { return friction; }
    void SetFriction(float value);

    // The body this collider belongs to while both are in the physics world; null for a
    // static collider.
    RigidBody* AttachedRigidBody() const;

    // The shape in world units for an object of the given world scale.
    virtual ColliderGeometry Geometry(Vec3 worldScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // Size fields changed: the world resizes the shape before its next step.
    void ShapeChanged();

private:
    friend class BulletWorld;
    friend struct Fields<Collider>;

    // Centre, trigger flag or friction changed: rebuilt before the next step.
    void SetupChanged();

    Vec3 center;
    bool isTrigger = false;
    float friction = 0.5f;
    PhysicsHandle<ColliderSlot> slot;
};

template <> struct Fields<Collider> { static void Declare(TypeBuilder<Collider>& type); };

} // namespace engine
