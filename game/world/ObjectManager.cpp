#include "game/world/ObjectManager.h"

#include <algorithm>

#include "engine/assets/Templates.h"

namespace game {

NormalObject* ObjectManager::GenerateObject(game::ObjectType objectType) {
    NormalObject* object = nullptr;
    auto& idle = objectDictionary[objectType];
    // An instance destroyed by its holder (the day's island) is skipped.
    while (!idle.empty() && !object) {
        object = idle.front().Get();
        idle.erase(idle.begin());
    }
    if (!object) {
        const int index = static_cast<int>(objectType);
        if (index < 0 || index >= static_cast<int>(objects.size()) || !objects[index]) return nullptr;
        engine::SceneObject* root = engine::Templates::Instantiate(scene(), objects[index], &transform());
        object = root ? root->GetComponent<NormalObject>() : nullptr;
        if (!object) return nullptr;
        ++created;
    }
    object->sceneObject().SetActive(true);
    return object;
}

void ObjectManager::ReturnObject(NormalObject& normalObject) {
    auto& idle = objectDictionary[normalObject.ObjectType()];
    const bool alreadyIdle =
        std::any_of(idle.begin(), idle.end(), [&](const engine::Ref<NormalObject>& o) { return o.Get() == &normalObject; });
    if (!alreadyIdle) idle.emplace_back(&normalObject);
    normalObject.sceneObject().SetActive(false);
    normalObject.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

int ObjectManager::IdleCount(game::ObjectType objectType) const {
    auto it = objectDictionary.find(objectType);
    return it == objectDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace game

void engine::Fields<game::ObjectManager>::Declare(TypeBuilder<game::ObjectManager>& t) {
    t.Field("objects", &game::ObjectManager::objects);
}
