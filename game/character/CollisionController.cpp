#include "game/character/CollisionController.h"

#include "engine/core/ProjectSettings.h"
#include "game/days/DayProgressManager.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/GetEffect.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/VibrationManager.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

namespace game {

namespace {
// The panel item every log flies to, whatever step is current.
constexpr int LogPanelItem = 1;

void ReturnToPool(FlowObject& flowObject) {
    if (ObjectManager* pool = ObjectManager::instance()) pool->ReturnObject(flowObject);
}
} // namespace

void CollisionController::OnCollisionEnter(engine::SceneObject& other) {
    DayProgressManager* progress = DayProgressManager::instance();
    if (!progress) return;
    const std::string layer = engine::ProjectSettings::Current().LayerToName(other.Layer());
    if (layer == "FlowObject") {
        // Only the object that collides counts: a floating object carries its own.
        FlowObject* flowObject = other.GetComponent<FlowObject>();
        if (flowObject && flowObject->EnableGet() && progress->IsPickItem(flowObject->ObjectType())) Pick(*flowObject);
    } else if (layer == "Character") {
        if (CollisionController* label = other.GetComponent<CollisionController>())
            progress->RideItem(label->objectType);
    } else if (layer == "Island") {
        // The island's colliders sit on its children.
        if (NormalObject* island = other.GetComponentInParent<NormalObject>()) progress->LandItem(island->ObjectType());
    }
}

void CollisionController::Pick(FlowObject& flowObject) {
    // Caught: a splash right where it happened, whether it counts now or on landing.
    if (EffectManager* effects = EffectManager::instance())
        effects->GenerateEffect(EffectType::Splash, flowObject.transform().Position());
    if (SoundManager* sounds = SoundManager::Find()) sounds->PlayPickUp();
    if (VibrationManager* buzz = VibrationManager::Find()) buzz->Caught();
    if (flowObject.ObjectType() == game::ObjectType::Log) {
        FlyToPanel(flowObject);
        return;
    }
    DayProgressManager::instance()->PickItem(flowObject.ObjectType());
    engine::Ref<FlowObject> picked(flowObject);
    flowObject.Get([picked] {
        if (FlowObject* f = picked.Get()) ReturnToPool(*f);
    });
}

void CollisionController::FlyToPanel(FlowObject& log) {
    // A log in flight is no longer collectable: a second contact would count it twice.
    log.DisableGet();
    GetEffect& effect = log.sceneObject().AddComponent<GetEffect>();
    engine::Ref<FlowObject> flying(log);
    engine::Ref<GetEffect> carrier(effect);
    // Counted only on arrival.
    effect.SetEffect(log.transform(), LogPanelItem, [flying, carrier] {
        if (FlowObject* f = flying.Get()) {
            if (SoundManager* sounds = SoundManager::Find()) sounds->PlayThud();
            if (DayProgressManager* progress = DayProgressManager::instance()) progress->PickItem(f->ObjectType());
            ReturnToPool(*f);
        }
        if (GetEffect* e = carrier.Get()) e->scene().Destroy(*e);
    });
}

} // namespace game

void engine::Fields<game::CollisionController>::Declare(TypeBuilder<game::CollisionController>& t) {
    t.Field("objectType", &game::CollisionController::objectType);
}
