/*
 * Lends out pooled effects: a request takes an idle instance or builds one, and Initialize
 * schedules the call that brings it back through ReturnEffect.
 */
#include "game/presentation/EffectManager.h"

#include "engine/assets/Templates.h"

namespace game {

void EffectManager::GenerateEffect(game::EffectType effectType, Vec3 pos) {
    Effect* effect = effectDictionary.Take(effectType);
    if (!effect) effect = GenerateEffect(effectType);
    if (!effect) return;
    effect->sceneObject().SetActive(true);
    effect->Initialize(pos);
}

Effect* EffectManager::GenerateEffect(game::EffectType effectType) {
    // The enum value is the index, so Ripple uses effects[0]. A negative value becomes a huge
    // size_t and fails the same range test as one that is too large.
    const size_t index = static_cast<size_t>(effectType);
    if (index >= effects.size()) return nullptr;
    engine::SceneObject* root = engine::Templates::Instantiate(scene(), effects[index], &transform());
    return root ? root->GetComponent<Effect>() : nullptr;
}

void EffectManager::ReturnEffect(Effect& effect) {
    effectDictionary.Put(effect.EffectType(), effect);
    effect.sceneObject().SetActive(false);
}

} // namespace game

void engine::Fields<game::EffectManager>::Declare(TypeBuilder<game::EffectManager>& t) {
    t.Field("effects", &game::EffectManager::effects);
}
