#include "game/presentation/Effect.h"

#include "engine/render/ParticleSystem.h"
#include "game/presentation/EffectManager.h"

namespace game {

void Effect::Initialize(Vec3 pos) {
    transform().SetPosition(pos);
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Play(true);
    CancelInvoke(); // a return still pending from a run handed back early would cut this one short
    Invoke("ReturnEffect", returnTime);
}

void Effect::ReturnEffect() {
    if (EffectManager* manager = EffectManager::instance()) manager->ReturnEffect(*this);
}

} // namespace game

void engine::Fields<game::Effect>::Declare(TypeBuilder<game::Effect>& t) {
    t.Field("effectType", &game::Effect::effectType)
        .Field("returnTime", &game::Effect::returnTime)
        .Method("ReturnEffect", &game::Effect::ReturnEffect);
}
