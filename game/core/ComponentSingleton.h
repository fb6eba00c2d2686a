#pragma once
// The base of every manager: one component per type, reached from anywhere through
// `instance()`. The lookup finds the scene's component or creates an object for it;
// a second component of the type destroys its own object when it initialises.
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

template <class T> class ComponentSingleton : public engine::Component {
public:
    // The registered instance; found in the scene or created on a miss. nullptr (and
    // an error line) when there is none and none may be made.
    static T* instance();
    // Whether a live instance is registered; never searches or creates.
    static bool IsInstance() { return static_cast<bool>(m_Instance); }
    // The registered instance, or nullptr: for callers that do without a manager the
    // scene lacks rather than create one.
    static T* Find() { return IsInstance() ? instance() : nullptr; }

    // Registers this component, or removes its whole object as a duplicate.
    virtual void Init();
    // Prepares the manager, then calls complete exactly once, now or in a later frame.
    virtual void Load(Callback complete) {
        if (complete) complete();
    }

    // The component's engine identity, set by Init; 0 before. Keys touch listeners.
    int InstanceID = 0;

    void OnCreate() override { Init(); }
    void OnDestroy() override {
        if (m_Instance.Get() == this) m_Instance.Reset();
    }
    void OnApplicationQuit() final {
        quitGeneration = CurrentGeneration();
        m_Instance.Reset();
    }

private:
    static int CurrentGeneration() {
        engine::Engine* engine = engine::Engine::Current();
        return engine ? engine->Generation() : 0;
    }
    // False once the application has quit: a lookup may still find, but not create.
    static bool CanCreate() { return quitGeneration != CurrentGeneration(); }
    static std::string TypeName() {
        const engine::TypeInfo* info = engine::TypeRegistry::Get().template Find<T>();
        return info ? info->name : typeid(T).name();
    }

    static inline engine::Ref<T> m_Instance;
    static inline int quitGeneration = -1;
};

template <class T> T* ComponentSingleton<T>::instance() {
    if (T* live = m_Instance.Get()) return live;
    engine::Engine* engine = engine::Engine::Current();
    if (engine) {
        engine::Scene& scene = engine->scene();
        if (T* found = scene.FindComponent<T>()) {
            m_Instance = found;
            found->Init();
            return found;
        }
        if (CanCreate()) {
            engine::SceneObject& object = scene.CreateObject(TypeName());
            object.AddComponent<T>(); // its creation handler registers it
            if (T* created = m_Instance.Get()) return created;
        }
    }
    engine::Log::Error("ComponentSingleton Instance Init ERROR - " + TypeName());
    return nullptr;
}

template <class T> void ComponentSingleton<T>::Init() {
    if (T* registered = m_Instance.Get(); registered && registered != this) {
        scene().DestroyImmediate(sceneObject());
        return;
    }
    InstanceID = GetInstanceID();
    m_Instance = static_cast<T*>(this);
}

} // namespace game
