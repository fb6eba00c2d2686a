/*
 * Stores each node's pose relative to its parent and works out world values on demand by climbing
 * the parent chain. World setters convert through the parent, store the local result and raise the
 * node's version. The cached world matrix is reused until the largest version on the chain
 * changes, so a write to an ancestor also renews its descendants' matrices.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::DetachFromParent() {
    if (!parent) return;
    ++SceneObject::structureChanges;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf counts the transform itself, so this refuses itself as well as its descendants;
    // either would close a loop that the parent walks never leave.
    if (newParent && newParent->IsChildOf(*this)) return;
    // Read while the old parent is still linked; after the move these would follow the new one.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    const bool wasActive = owner->ActiveInHierarchy();

    DetachFromParent();
    ++SceneObject::structureChanges;
    parent = newParent;
    if (parent) parent->children.push_back(this);
    Touch(); // once for the whole change: nothing reads the version meanwhile

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // Undoes the parent's scale per axis: world 6 under parent 2 gives local 3, and a parent
        // axis of 0 keeps the world value.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    owner->OnHierarchyActiveChanged(wasActive);
}

int Transform::SiblingIndex() const {
    if (!parent) return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal: with three siblings an index of 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins, with no second try if the rest of the path fails
        // below it.
        for (Transform* child : at->children)
            if (child->owner->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

Quat Transform::Rotation() const { return parent ? (parent->Rotation() * localRotation).Normalized() : localRotation; }

Vec3 Transform::LossyScale() const { return parent ? Vec3::Scale(parent->LossyScale(), localScale) : localScale; }

void Transform::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(Quat world) {
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
    Touch();
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - Position();
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Mat4 Transform::LocalToWorldMatrix() const {
    // Each write takes a new highest clock value, so versions 4 here and 9 above give 9, and a
    // local write at 12 gives 12. Versions start at 1 and worldAt at 0, so the first call
    // composes.
    const uint64_t at = ChainVersion();
    if (at != worldAt) {
        const Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
        world = parent ? parent->LocalToWorldMatrix() * local : local;
        worldAt = at;
    }
    return world;
}

} // namespace engine
