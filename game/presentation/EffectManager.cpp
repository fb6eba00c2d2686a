#include "game/presentation/EffectManager.h"

#include <algorithm>

#include "engine/assets/Templates.h"

namespace game {

void EffectManager::GenerateEffect(game::EffectType effectType, Vec3 pos) {
    Effect* effect = nullptr;
    auto& idle = effectDictionary[effectType];
    // Instances destroyed from outside are skipped, not handed out.
    while (!idle.empty() && !effect) {
        effect = idle.front().Get();
        idle.erase(idle.begin());
    }
    if (!effect) effect = GenerateEffect(effectType);
    if (!effect) return;
    effect->sceneObject().SetActive(true);
    effect->Initialize(pos);
}

Effect* EffectManager::GenerateEffect(game::EffectType effectType) {
    const size_t index = static_cast<size_t>(effectType);
    if (index >= effects.size()) return nullptr;
    engine::SceneObject* root = engine::Templates::Instantiate(scene(), effects[index], &transform());
    return root ? root->GetComponent<Effect>() : nullptr;
}

void EffectManager::ReturnEffect(Effect& effect) {
    auto& idle = effectDictionary[effect.EffectType()];
    const bool alreadyIdle = std::any_of(idle.begin(), idle.end(), [&](const engine::Ref<Effect>& e) { return e.Get() == &effect; });
    if (!alreadyIdle) idle.emplace_back(&effect);
    effect.sceneObject().SetActive(false);
}

int EffectManager::IdleCount(game::EffectType effectType) const {
    auto it = effectDictionary.find(effectType);
    return it == effectDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace game

void engine::Fields<game::EffectManager>::Declare(TypeBuilder<game::EffectManager>& t) {
    t.Field("effects", &game::EffectManager::effects);
}
