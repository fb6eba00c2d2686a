#pragma once
// Pools the world objects: idle instances per kind, reused oldest-returned first; a
// request that finds none idle makes one from the kind's template. Instances are
// children of this manager's object and are never destroyed by the pool.
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/IdleLists.h"
#include "game/world/NormalObject.h"

namespace game {

class ObjectManager : public ComponentSingleton<ObjectManager> {
public:
    // An active instance of the kind; the caller places it. nullptr for a kind without a template.
    NormalObject* GenerateObject(game::ObjectType objectType);
    // Back into the idle list of its own kind, deactivated, local rotation zeroed. An
    // instance that is already idle stays in the list once.
    void ReturnObject(NormalObject& normalObject);

    int IdleCount(game::ObjectType objectType) const { return objectDictionary.Count(objectType); }
    int CreatedCount() const { return created; }

private:
    friend struct engine::Fields<ObjectManager>;
    std::vector<engine::TemplateRef> objects; // the template of each kind, by its value
    IdleLists<game::ObjectType, NormalObject> objectDictionary;
    int created = 0;
};

} // namespace game

template <> struct engine::Fields<game::ObjectManager> { static void Declare(TypeBuilder<game::ObjectManager>& type); };
