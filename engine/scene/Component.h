#pragma once
// The base of everything that behaves: a component lives on a scene object and gets
// the engine's calls. The handlers run in this order over a component's life:
// OnCreate, OnEnable, Start (once, before its first frame), then per frame
// FixedUpdate / Update / LateUpdate; OnDisable when it stops ticking; OnDestroy.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Check.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
class Scene;

class Component : public Object {
public:
    Component() = default;
    // Copies the scene-set state of a component for instantiation; the copy is not
    // attached and has run no handler.
    Component(const Component& other);
    ~Component() override = default;

    // Only for a component on an object (a copy for instantiation is on none until attached).
    SceneObject& sceneObject() const {
        DRIFTAWAY_CHECK(object, "a component that is on no object");
        return *object;
    }
    bool Attached() const { return object != nullptr; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; it goes on in later frames until it
    // ends, is stopped, or this component's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls a method of this component's registered table by name after a delay in
    // seconds of game time. The call is dropped if the component dies first.
    void Invoke(std::string_view method, float delaySeconds, std::string argument = {});
    void CancelInvoke();
    // Calls a registered method now; false (and an error line) when the type has none of that name.
    bool CallMethod(std::string_view method, const std::string& argument = {});

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions note that the type has none of its own, and the scene stops
    // calling them; an override must not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The application goes to the background (true: a phone may end it there without
    // another call) or comes back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The other party's rigid body's object, or its collider's when it has no body.
    virtual void OnCollisionEnter(SceneObject& other) { (void)other; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object = nullptr;
    uint64_t creation = 0; // its place in the scene's creation order
    bool enabled = true;
    bool created = false;        // OnCreate has run
    bool enableNotified = false; // OnEnable ran and OnDisable has not yet
    bool started = false;
    bool queuedForStart = false;
    // Until a base version above runs, the type may have its own.
    bool hasFixedUpdate = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
};

} // namespace engine

// The templates above are defined at the end of SceneObject.h, where both classes are complete.
#include "engine/scene/SceneObject.h"
