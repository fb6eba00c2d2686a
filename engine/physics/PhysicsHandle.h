#pragma once
// A component's link to its record in the physics world. Copying the component (for
// instantiation) copies its scene-set fields only: the copy starts unlinked.
namespace engine {

template <class T> struct PhysicsHandle {
    T* slot = nullptr; // owned by the world; null while the component is not in it

    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
    T* operator->() const { return slot; }
    explicit operator bool() const { return slot != nullptr; }
};

} // namespace engine
