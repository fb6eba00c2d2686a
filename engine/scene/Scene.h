#pragma once
// The scene owns every scene object and drives its components' handlers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PhysicsWorld;
struct RefRemap;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of the object tree under parent (the copy keeps the original's local
    // pose). References inside the tree point at the copy. Handlers run at once.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

    // At the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Now: handlers run, handles test false at once.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // The first component of type T, in creation order, whose object is active in the hierarchy.
    template <class T> T* FindComponent() const {
        for (Component* c : components)
            if (c && c->Alive() && c->sceneObject().ActiveInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components)
            if (c && c->Alive() && (includeInactive || c->sceneObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    // A root by name, or a path "Root/Child/...".
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> Roots() const;
    int ObjectCount() const;

    // While a scope lives, new objects and components run no handler; when the
    // outermost scope ends, those on active objects get OnCreate then OnEnable in
    // creation order. The scene loader builds whole files inside one.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;

    private:
        Scene& scene;
    };
    bool Building() const { return buildDepth > 0; }

    RoutineScheduler& Routines() { return routines; }
    PhysicsWorld& Physics() { return *physics; }

    // The frame's stages, driven by the engine.
    void StartPending();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    void ApplicationQuit();
    void ApplicationPause(bool paused);

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    // Puts the components started since the last stage into the stages' lists.
    void EnlistStarted();
    // One stage's handler on every listed component that is active and enabled, in
    // creation order; drops those that turned out to have none and the destroyed.
    void Tick(std::vector<Component*>& ticking, bool Component::*has, void (Component::*handler)());
    // Takes a destroyed component out of the stages' lists.
    void Unlist(Component& component);
    // OnCreate if not yet, then OnEnable if enabled; on an active object only.
    void Wake(Component& component);
    // OnDisable if OnEnable ran; stops its routines.
    void Sleep(Component& component, bool stopRoutines);
    void QueueStart(Component& component);
    // OnDisable and OnDestroy below the object for components that have not had them;
    // false when there were none.
    bool RunDestroyHandlers(SceneObject& object);
    void Bury(SceneObject& object);
    void EndBuild();
    SceneObject& CopyTree(const SceneObject& original, Transform* parent, RefRemap& remap,
                          std::vector<Component*>& copies);

    std::unique_ptr<PhysicsWorld> physics;             // outlives the objects, whose colliders leave it as they go
    std::vector<std::unique_ptr<SceneObject>> objects; // creation order; null once destroyed
    std::vector<Component*> components;                // tick order = creation order; null once destroyed
    // The started components that may have each stage's handler, in creation order
    // (null once destroyed): the stages walk these rather than every component, most of
    // which are idle in pools or have no handler of that stage.
    std::vector<Component*> fixedTicking, updateTicking, lateTicking;
    std::vector<Ref<Component>> startedSinceTick;
    uint64_t registered = 0;
    int tickDepth = 0;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<SceneObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects;
    std::vector<Ref<SceneObject>> withDeadComponents; // compacted at the end of the frame
    std::vector<Ref<SceneObject>> built;
    int buildDepth = 0;
    RoutineScheduler routines;
};

} // namespace engine
