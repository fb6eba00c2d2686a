/*
 * Works out whether an object is active from its own flag and those of its ancestors, and passes
 * each change down the tree. SetActive and Attach leave the handlers to the owning scene through
 * Wake and Sleep. While the scene is building neither wakes anything; Attach just notes the object
 * for the end of the build.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : owner(&scene), name(std::move(name)), xform(*this) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* t = xform.Parent(); t; t = t->Parent()) path = t->sceneObject().Name() + "/" + path;
    return path;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &xform; t; t = t->Parent())
        if (!t->sceneObject().activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Must be read before the flag changes. Under an inactive parent the result is false both
    // times, so no handler runs.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    OnHierarchyActiveChanged(wasActive);
}

void SceneObject::OnHierarchyActiveChanged(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (nowActive == wasActive || owner->Building() || !Alive()) return;
    Ref<SceneObject> self(this);
    // Handlers may attach components or destroy this object, so the size is read afresh and self
    // is tested on each pass.
    for (size_t i = 0; i < components.size() && self; ++i) {
        Component& c = *components[i];
        if (!c.Alive()) continue;
        if (nowActive)
            owner->Wake(c);
        else
            owner->Sleep(c, true);
    }
    // Children whose own flag is off were inactive before and stay so.
    const std::vector<Transform*> children = xform.Children();
    for (Transform* child : children) {
        Ref<SceneObject> kid(&child->sceneObject());
        if (self && kid && kid->activeSelf) kid->OnHierarchyActiveChanged(wasActive);
    }
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object = this;
    // Tells cached tree lookups that they are out of date.
    ++structureChanges;
    components.push_back(std::move(component));
    owner->Register(c);
    // Inside a build, an object made before it still wakes its new components at the end.
    if (owner->Building())
        owner->built.emplace_back(this);
    else if (ActiveInHierarchy())
        owner->Wake(c);
    return c;
}

void SceneObject::Destroy() { owner->Destroy(*this); }

} // namespace engine
