/*
 * Links a component to its scene: most calls go through the object it sits on to reach the scene
 * and its routine scheduler. Enabling and disabling notify the scene only when the component's
 * effective state changes. Calls by name are looked up in the type registry.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled(other.enabled) {}

void Component::FixedUpdate() { hasFixedUpdate = false; }
void Component::Update() { hasUpdate = false; }
void Component::LateUpdate() { hasLateUpdate = false; }

Transform& Component::transform() const { return sceneObject().transform(); }

Scene& Component::scene() const { return sceneObject().scene(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag alone is kept while the component is unattached, its object is inactive or the
    // scene is still building; nothing is woken or put to sleep then.
    if (!object || !object->ActiveInHierarchy() || scene().Building()) return;
    if (value)
        scene().Wake(*this);
    else
        scene().Sleep(*this, false);
}

bool Component::IsActiveAndEnabled() const { return enabled && object && object->ActiveInHierarchy(); }

// A routine arrives suspended before its first statement, so one refused here is destroyed without
// having run any of its body, and the handle returned has id 0.
RoutineHandle Component::StartRoutine(Routine routine) {
    // An inactive object runs no routine, as it runs no update.
    if (!object->ActiveInHierarchy()) return {};
    return scene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) scene().Routines().Stop(handle);
}

void Component::StopAllRoutines() { scene().Routines().StopAll(*this); }

void Component::Invoke(std::string_view method, float delaySeconds, std::string argument) {
    scene().Routines().Invoke(*this, std::string(method), delaySeconds, std::move(argument));
}

void Component::CancelInvoke() { scene().Routines().CancelInvokes(*this); }

bool Component::CallMethod(std::string_view method, const std::string& argument) {
    const TypeInfo* type = TypeRegistry::Get().FindFor(*this);
    // An unregistered type ends in the same error as an unknown method, logged under the name
    // "component".
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error(std::string(type ? type->name : "component") + " has no method '" + std::string(method) + "'");
        return false;
    }
    m->call(*this, argument);
    return true;
}

} // namespace engine
