#pragma once
// A node of the scene: a name, a layer, a tag, an active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    Scene& scene() const { return *owner; }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        if (value != layer) ++layerChanges;
        layer = value;
    }
    // How many times any object's layer changed: the physics keeps layers of its own and
    // looks again only after a change.
    static uint64_t LayerChanges() { return layerChanges; }
    // Counts every change anywhere to which components an object has or to which parent
    // it hangs from: a lookup along the tree stays good while this stands still.
    static uint64_t StructureChanges() { return structureChanges; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // "Parent/Child/Name" from the scene's root.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // Adds a component; on an active object its OnCreate and OnEnable run at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Alive()) found.push_back(t);
        return found;
    }
    // Itself first, then its parents upwards.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &xform; t; t = t->Parent())
            if (T* c = t->sceneObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Itself first, then its children depth first; inactive children only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : xform.Children())
            if (T* c = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroyed at the end of the frame, with its children.
    void Destroy();

private:
    friend class Scene;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Transform* child : xform.Children()) child->sceneObject().CollectInChildren<T>(found, includeInactive);
    }
    // Runs the enabling or disabling handlers below this object after a change that may
    // have changed whether it is active in the hierarchy.
    void OnHierarchyActiveChanged(bool wasActive);

    Scene* owner;
    std::string name;
    int layer = 0;
    inline static uint64_t layerChanges = 0;
    inline static uint64_t structureChanges = 1; // 0 is never
    std::string tag = "Untagged";
    bool activeSelf = true;
    Transform xform;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* Component::GetComponent() const { return object->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return object->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return object->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
