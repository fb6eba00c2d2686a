#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    SceneObject& sceneObject() const { return *owner; }

    Transform* Parent() const { return parent; }
    // Keeps the world pose unless told otherwise. A parent inside this transform's own
    // subtree is refused.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        Touch();
    }
    void SetLocalRotation(Quat r) {
        localRotation = r.Normalized();
        Touch();
    }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        Touch();
    }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation = Quat::Euler(degrees);
        Touch();
    }
    void SetLocalPositionAndRotation(Vec3 p, Quat r) {
        SetLocalPosition(p);
        SetLocalRotation(r);
    }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat r) {
        SetPosition(p);
        SetRotation(r);
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation * Quat::Euler(eulerDegrees)); }

    Mat4 LocalToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorldMatrix().Inverse().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // Changes whenever the local pose, scale or parent is set. It is read from one clock
    // that only counts up, so the largest along the parent chain tells whether a world
    // pose may have moved since it was last seen: the physics copies only those.
    uint64_t Version() const { return version; }
    // The largest version from this transform up to, not including, the given ancestor
    // (the root's parent when null).
    uint64_t ChainVersion(const Transform* stop = nullptr) const {
        uint64_t latest = 0;
        for (const Transform* t = this; t != stop && t; t = t->parent)
            latest = t->version > latest ? t->version : latest;
        return latest;
    }

private:
    friend class SceneObject;
    friend class Scene;
    void DetachFromParent();
    void Touch() { version = ++clock; }

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    static inline uint64_t clock = 0;
    uint64_t version = ++clock;
    // The world matrix as last composed, and the chain version it was composed at: most
    // transforms (a pool's, a canvas's) stand still while their children are asked
    // for world points many times a frame.
    mutable uint64_t worldAt = 0;
    mutable Mat4 world;
};

} // namespace engine
