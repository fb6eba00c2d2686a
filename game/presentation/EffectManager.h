#pragma once
// Pools short-lived effects: idle instances per type, reused oldest-returned first;
// a request that finds none idle makes one from the type's template. Instances are
// children of this manager's object and are never destroyed.
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/IdleLists.h"
#include "game/presentation/Effect.h"

namespace game {

class EffectManager : public ComponentSingleton<EffectManager> {
public:
    // Takes or makes an instance, activates it and starts it at pos.
    void GenerateEffect(game::EffectType effectType, Vec3 pos);
    // Puts the instance at the end of its type's idle list and deactivates it. An
    // instance that is already idle stays in the list once.
    void ReturnEffect(Effect& effect);

    int IdleCount(game::EffectType effectType) const { return effectDictionary.Count(effectType); }

private:
    friend struct engine::Fields<EffectManager>;
    Effect* GenerateEffect(game::EffectType effectType);

    std::vector<engine::TemplateRef> effects; // the template of each type, by its value
    IdleLists<game::EffectType, Effect> effectDictionary;
};

} // namespace game

template <> struct engine::Fields<game::EffectManager> { static void Declare(TypeBuilder<game::EffectManager>& type); };
