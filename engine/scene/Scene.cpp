/*
 * Owns the scene's objects and carries their components through creation, waking, starting,
 * ticking and destruction. Objects made inside a BuildScope are woken when the outermost scope
 * closes, so their handlers meet a finished tree. StartPending then runs Start, and a started
 * component joins the tick lists before a later stage runs. Destruction runs handlers first, then
 * blanks list slots with null and parks the memory until FlushDestroyed, so that loops walking
 * those lists by index keep their place.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Scene::Scene() : physics(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    // Destruction handlers may make new objects; those go too, with their handlers,
    // while the physics world they entered still lives.
    for (std::vector<SceneObject*> roots = Roots(); !roots.empty(); roots = Roots())
        for (SceneObject* root : roots) DestroyImmediate(*root);
    routines.Clear();
    // Bury only parked the destroyed objects, so their memory outlasts the last handler.
    buriedObjects.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    // Objects are held by pointer, so this reference stays good when the vector grows.
    SceneObject& object = *objects.back();
    if (parent) {
        ++SceneObject::structureChanges;
        object.xform.parent = parent;
        parent->children.push_back(&object.xform);
    }
    // Kept as a weak handle, since the object may be destroyed before the scope closes.
    if (Building()) built.emplace_back(&object);
    return object;
}

// Copies depth first, each parent before its children, and records every original with its copy.
// Fields still refer to the originals afterwards; Instantiate redirects them once the whole tree
// exists.
SceneObject& Scene::CopyTree(const SceneObject& original, Transform* parent, RefRemap& remap,
                             std::vector<Component*>& copies) {
    SceneObject& copy = CreateObject(original.Name(), parent);
    copy.layer = original.layer;
    copy.tag = original.tag;
    copy.activeSelf = original.activeSelf;
    copy.xform.localPosition = original.xform.localPosition;
    copy.xform.localRotation = original.xform.localRotation;
    copy.xform.localScale = original.xform.localScale;
    // The object and its transform are recorded separately because a reference may point at
    // either.
    remap.copies[&original] = &copy;
    remap.copies[&original.xform] = &copy.xform;
    for (const auto& c : original.components) {
        if (!c->Alive()) continue;
        const TypeInfo* type = TypeRegistry::Get().FindFor(*c);
        // A component that cannot be copied is logged and left out. It gets no entry in the map,
        // so references to it keep pointing at the original.
        if (!type || !type->clone) {
            Log::Error("cannot copy a component of an unregistered or uncopyable type on '" + original.Path() + "'");
            continue;
        }
        Component& cc = copy.Attach(type->clone(*c));
        remap.copies[c.get()] = &cc;
        copies.push_back(&cc);
    }
    for (const Transform* child : original.xform.children) CopyTree(child->sceneObject(), &copy.xform, remap, copies);
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent) {
    // Declared first, so it is destroyed last: the copies wake only after their references have
    // been remapped. Inside an outer scope they wait for that one to close.
    BuildScope scope(*this);
    RefRemap remap;
    std::vector<Component*> copies;
    SceneObject& copy = CopyTree(original, parent, remap, copies);
    // A separate pass after the copying, because a field may refer to an object copied later than
    // its own. References to targets outside the tree are not in the map and stay as they are.
    for (Component* c : copies)
        if (const TypeInfo* type = TypeRegistry::Get().FindFor(*c))
            for (const FieldInfo& field : type->fields)
                if (field.remap) field.remap(*c, remap);
    return copy;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene(scene) { ++scene.buildDepth; }

Scene::BuildScope::~BuildScope() {
    if (--scene.buildDepth == 0) scene.EndBuild();
}

void Scene::EndBuild() {
    std::vector<Ref<SceneObject>> objectsBuilt;
    // Emptied before waking anything, since a handler may open and close a scope of its own, which
    // fills and drains built again during this loop.
    objectsBuilt.swap(built);
    for (const Ref<SceneObject>& ref : objectsBuilt) {
        SceneObject* object = ref.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        // The size and the handle are tested anew on each round because Wake runs handlers that
        // may add components or destroy the object.
        for (size_t i = 0; i < object->components.size() && ref; ++i)
            if (object->components[i]->Alive()) Wake(*object->components[i]);
    }
}

void Scene::Register(Component& component) {
    // Rising numbers record creation order, which EnlistStarted uses to sort the tick lists.
    component.creation = ++registered;
    components.push_back(&component);
}

// Runs OnCreate once, then OnEnable if the component is enabled and active, then queues Start.
// Each flag is set before its handler, so a nested Wake does not repeat the call. The weak handle
// is tested after each handler because the handler may destroy the component.
void Scene::Wake(Component& c) {
    Ref<Component> self(&c);
    if (!c.created) {
        c.created = true;
        c.OnCreate();
        if (!self) return;
    }
    if (c.enabled && !c.enableNotified && c.object->ActiveInHierarchy()) {
        c.enableNotified = true;
        c.OnEnable();
        if (self) QueueStart(c);
    }
}

void Scene::Sleep(Component& c, bool stopRoutines) {
    if (stopRoutines) routines.StopAll(c);
    // OnDisable answers an earlier OnEnable: a component that was never told it was enabled is not
    // told it is disabled.
    if (c.enableNotified) {
        c.enableNotified = false;
        c.OnDisable();
    }
}

void Scene::QueueStart(Component& c) {
    if (c.started || c.queuedForStart) return;
    c.queuedForStart = true;
    startQueue.emplace_back(&c);
}

void Scene::StartPending() {
    // Start may queue more; they start in this same pass.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].Get();
        if (!c) continue;
        // Cleared before the activity test, so a component dropped here for being inactive can be
        // queued again by a later Wake.
        c->queuedForStart = false;
        if (c->started || !c->IsActiveAndEnabled()) continue;
        // Set before Start runs, so QueueStart ignores the component if its own handler wakes it
        // again.
        c->started = true;
        startedSinceTick.emplace_back(c);
        c->Start();
    }
    startQueue.clear();
}

void Scene::EnlistStarted() {
    // Not while a stage walks a list: one started meanwhile waits for the next stage.
    if (startedSinceTick.empty() || tickDepth > 0) return;
    std::vector<Ref<Component>> started;
    started.swap(startedSinceTick);
    // Null slots must go before the sorted insert below, whose comparison dereferences the
    // entries. Erasing is possible here because no stage is walking the lists.
    for (std::vector<Component*>* ticking : {&fixedTicking, &updateTicking, &lateTicking})
        std::erase(*ticking, nullptr);
    // Keeps each list in creation order whatever the order of starting: with 2, 5 and 9 listed,
    // component 7 goes in before 9.
    const auto before = [](const Component* a, const Component* b) { return a->creation < b->creation; };
    for (const Ref<Component>& ref : started) {
        Component* c = ref.Get();
        if (!c) continue;
        for (auto [ticking, has] :
             {std::pair{&fixedTicking, &Component::hasFixedUpdate}, std::pair{&updateTicking, &Component::hasUpdate},
              std::pair{&lateTicking, &Component::hasLateUpdate}})
            if (c->*has) ticking->insert(std::upper_bound(ticking->begin(), ticking->end(), c, before), c);
    }
}

// Walks one list by index and puts off removals until no stage is running, since a handler may
// destroy components or run another stage. With [A, null, B], A and B get their call and the list
// then shrinks to [A, B]. An inactive component is passed over but keeps its place.
void Scene::Tick(std::vector<Component*>& ticking, bool Component::*has, void (Component::*handler)()) {
    EnlistStarted();
    bool stale = false;
    ++tickDepth;
    for (size_t i = 0; i < ticking.size(); ++i) {
        Component* c = ticking[i];
        if (!c || !(c->*has)) {
            stale = true;
            continue;
        }
        if (c->IsActiveAndEnabled()) (c->*handler)();
    }
    --tickDepth;
    if (stale && tickDepth == 0) std::erase_if(ticking, [has](const Component* c) { return !c || !(c->*has); });
}

// Blanks the slots instead of erasing them, so that a running Tick neither skips nor repeats a
// neighbour. A component started but not yet enlisted needs nothing here, as its weak handle in
// startedSinceTick tests false once it is dead.
void Scene::Unlist(Component& component) {
    if (!component.started) return;
    for (std::vector<Component*>* ticking : {&fixedTicking, &updateTicking, &lateTicking})
        std::replace(ticking->begin(), ticking->end(), &component, static_cast<Component*>(nullptr));
}

void Scene::FixedUpdate() { Tick(fixedTicking, &Component::hasFixedUpdate, &Component::FixedUpdate); }

void Scene::Update() { Tick(updateTicking, &Component::hasUpdate, &Component::Update); }

void Scene::LateUpdate() { Tick(lateTicking, &Component::hasLateUpdate, &Component::LateUpdate); }

void Scene::ApplicationQuit() {
    // Walked by index because a handler may add components, which can reallocate the vector; null
    // slots are those of destroyed components.
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->Alive() && c->created) c->OnApplicationQuit();
}

void Scene::ApplicationPause(bool paused) {
    for (size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->Alive() && c->created) c->OnApplicationPause(paused);
}

// Only queues the object; it stays alive until FlushDestroyed. Queuing it twice is harmless,
// because the second handle is empty by the time it is reached.
void Scene::Destroy(SceneObject& object) { destroyQueue.emplace_back(&object); }

void Scene::Destroy(Component& component) { componentDestroyQueue.emplace_back(&component); }

// Runs the handlers of this object, then those of its children, and tells whether any component
// was handled. It frees and unlinks nothing itself.
bool Scene::RunDestroyHandlers(SceneObject& object) {
    bool ran = false;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!c.Alive() || !c.created) continue;
        ran = true;
        Sleep(c, true);
        routines.CancelInvokes(c);
        c.created = false; // a second destroy runs no second OnDestroy
        c.OnDestroy();
    }
    // A copy, since handlers may detach or destroy children while the loop runs.
    const std::vector<Transform*> children = object.xform.children;
    // The recursive call stands to the left of ||, so a child's handlers run even when ran is
    // already true.
    for (Transform* child : children)
        if (child->sceneObject().Alive()) ran = RunDestroyHandlers(child->sceneObject()) || ran;
    return ran;
}

// Marks the whole subtree dead, children first, without calling any handler; those must have run
// before.
void Scene::Bury(SceneObject& object) {
    ++SceneObject::structureChanges;
    for (Transform* child : object.xform.children) Bury(child->sceneObject());
    for (auto& c : object.components) {
        if (!c->Alive()) continue;
        std::replace(components.begin(), components.end(), c.get(), static_cast<Component*>(nullptr));
        Unlist(*c);
        c->MarkDead();
    }
    object.xform.MarkDead();
    object.MarkDead();
    for (auto& owned : objects)
        if (owned.get() == &object) {
            // Moving the owner out leaves a null slot in objects, which readers skip and
            // FlushDestroyed erases.
            buriedObjects.push_back(std::move(owned));
            break;
        }
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (!object.Alive()) return;
    // A handler may destroy this same object; the handle then tests false and ends the loop.
    // Otherwise a pass that handled something is followed by another, until one finds no created
    // component left.
    Ref<SceneObject> self(&object);
    // Until no handler runs: a handler may add components or children, which go too.
    while (RunDestroyHandlers(object) && self) {}
    if (!self) return; // a handler destroyed it already
    // Only the top of the tree is unlinked, because its parent lives on. Bury does not touch the
    // parent's child list.
    object.xform.DetachFromParent();
    Bury(object);
}

void Scene::DestroyImmediate(Component& component) {
    if (!component.Alive()) return;
    Ref<Component> self(&component);
    Sleep(component, true);
    routines.CancelInvokes(component);
    if (component.created) {
        component.created = false;
        component.OnDestroy();
    }
    // OnDisable or OnDestroy may have destroyed the component or its object already, in which case
    // the rest is done.
    if (!self) return;
    std::replace(components.begin(), components.end(), &component, static_cast<Component*>(nullptr));
    Unlist(component);
    ++SceneObject::structureChanges;
    component.MarkDead();
    // It keeps its place on the object until the end of the frame, so that a loop over
    // the object's components that is running now misses none of the others.
    withDeadComponents.emplace_back(component.object);
}

// Ends the delayed part of destruction: runs the queued requests, then frees parked memory and
// closes up null slots. Erasing shifts positions and frees objects, so no loop over these lists
// may be running.
void Scene::FlushDestroyed() {
    // Destruction handlers may destroy more; those go in this same pass.
    for (size_t i = 0; i < componentDestroyQueue.size(); ++i)
        if (Component* c = componentDestroyQueue[i].Get()) DestroyImmediate(*c);
    componentDestroyQueue.clear();
    for (size_t i = 0; i < destroyQueue.size(); ++i)
        if (SceneObject* o = destroyQueue[i].Get()) DestroyImmediate(*o);
    destroyQueue.clear();

    for (const Ref<SceneObject>& ref : withDeadComponents)
        if (SceneObject* object = ref.Get())
            std::erase_if(object->components, [](const auto& c) { return !c->Alive(); });
    withDeadComponents.clear();
    buriedObjects.clear();
    std::erase(objects, nullptr);
    std::erase(components, nullptr);
}

// Splits off the root's name and leaves the rest to the transform: "Boat/Mast/Sail" looks for root
// "Boat", then "Mast/Sail" below it. Where roots share a name, the next one is tried if the rest
// is not found under the first.
SceneObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects)
        if (o && o->Alive() && !o->xform.parent && o->name == rootName) {
            if (slash == std::string_view::npos) return o.get();
            if (Transform* t = o->xform.Find(path.substr(slash + 1))) return &t->sceneObject();
        }
    return nullptr;
}

// Returns a separate list in creation order, so the caller can destroy objects while walking it.
std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects)
        if (o && o->Alive() && !o->xform.parent) roots.push_back(o.get());
    return roots;
}

int Scene::ObjectCount() const {
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o && o->Alive(); }));
}

} // namespace engine
