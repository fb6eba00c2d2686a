#include "game/world/ObjectManager.h"

#include "engine/assets/Templates.h"
#include "game/ui/Tween.h"

namespace game {

NormalObject* ObjectManager::GenerateObject(game::ObjectType objectType) {
    // An instance destroyed by its holder (the day's island) is skipped.
    NormalObject* object = objectDictionary.Take(objectType);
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
    // A shrink cut short (a log that flew away, a day's reset) must not end the next spawn.
    if (TweenScale* shrink = normalObject.GetComponent<TweenScale>()) shrink->Callback = nullptr;
    objectDictionary.Put(normalObject.ObjectType(), normalObject);
    normalObject.sceneObject().SetActive(false);
    normalObject.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

} // namespace game

void engine::Fields<game::ObjectManager>::Declare(TypeBuilder<game::ObjectManager>& t) {
    t.Field("objects", &game::ObjectManager::objects);
}
