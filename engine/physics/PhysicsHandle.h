#pragma once
// A component's link to its record in the physics world. Copying the component (for
// instantiation) copies its scene-set fields only: the copy starts unlinked.
#include "engine/core/Check.h"

namespace engine {

template <class T> struct PhysicsHandle {
    T* slot = nullptr; // owned by the world; null while the component is not in it

    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
    T* operator->() const {
        DRIFTAWAY_CHECK(slot, "a collider or body that is not in the physics world");
        return slot;
    }
    explicit operator bool() const { return slot != nullptr; }
};

} // namespace engine
