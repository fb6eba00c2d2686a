#pragma once
// Identity and liveness shared by scene objects, transforms and components.
#include <memory>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectLife {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own identity and liveness.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among live objects, stable for the object's lifetime, never 0.
    int GetInstanceID() const { return instanceId; }
    bool Alive() const { return life->target != nullptr; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

protected:
    // Handles test false from here on, even while the memory lives a little longer.
    void MarkDead() { life->target = nullptr; }

private:
    int instanceId;
    std::shared_ptr<ObjectLife> life;
};

} // namespace engine
