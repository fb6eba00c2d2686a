#pragma once
// A body that the physics world moves. Its colliders are those on its own object and on
// objects below it (down to the next body). A dynamic body is moved by gravity, forces
// and contacts and writes its pose to its transform after each physics step; a kinematic
// body follows its transform and pushes dynamic bodies without being pushed. A kinematic
// body moved step after step carries the speed of its motion into its contacts; one moved
// from rest was put there, and meets its new neighbours at rest. Its centre
// of mass is its object's origin; bodies never fall asleep, so a trigger that grows or
// moves onto a resting body still meets it.
#include <utility>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct BodySlot;

// How AddForce and AddTorque read their vector, for a step of dt seconds and mass m
// (torques likewise through the inertia):
enum class ForceMode {
    Force,          // newtons, acting for the next step: velocity += F * dt / m
    Acceleration,   // units per second squared, mass ignored: velocity += a * dt
    Impulse,        // velocity += I / m, at once
    VelocityChange, // velocity += v, at once, mass ignored
};

template <> struct EnumNames<ForceMode> {
    static constexpr std::pair<ForceMode, const char*> entries[] = {{ForceMode::Force, "Force"},
                                                                    {ForceMode::Acceleration, "Acceleration"},
                                                                    {ForceMode::Impulse, "Impulse"},
                                                                    {ForceMode::VelocityChange, "VelocityChange"}};
};

class RigidBody : public Component {
public:
    float Mass() const { return mass; } // kilograms, above 0
    void SetMass(float value);
    // Each physics step multiplies the velocity by (1 - drag * dt), never below 0.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; } // the same for the angular velocity
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    bool IsKinematic() const { return isKinematic; }
    // Keeps the body's pose; a body that becomes dynamic starts at rest.
    void SetKinematic(bool value);

    // Frozen world axes: no motion along (position) or about (rotation) them.
    void SetFreezePosition(bool x, bool y, bool z);
    void SetFreezeRotation(bool x, bool y, bool z);
    bool PositionFrozen(Axis axis) const;
    bool RotationFrozen(Axis axis) const;

    // World units per second; a frozen axis stays 0.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 value);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 value);

    // Through the centre of the body; nothing for a kinematic body or one not in the world.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BulletWorld;
    friend struct Fields<RigidBody>;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // Held while the body is outside the world; it starts with them when it enters.
    Vec3 velocity;
    Vec3 angularVelocity;
    PhysicsHandle<BodySlot> slot;
};

template <> struct Fields<RigidBody> { static void Declare(TypeBuilder<RigidBody>& type); };

} // namespace engine
