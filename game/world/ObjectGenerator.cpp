/*
 * Runs a routine that spawns a floating object, waits a random time and repeats until a spawn
 * fails or StopGenerate ends it. Each spawn moves the generator to the character, draws a kind by
 * weight, picks a spot in the ring and takes an instance from ObjectManager. An object that leaves
 * the trigger goes back to that pool once its shrink has ended.
 */
#include "game/world/ObjectGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
#include "game/ui/Tween.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectManager.h"

namespace game {

void ObjectGenerator::StartGenerate() {
    // Without this the old handle would be overwritten and two loops would spawn side by side, one
    // of them beyond the reach of StopGenerate.
    StopGenerate();
    generateRoutine = StartRoutine(Generate());
}

void ObjectGenerator::StopGenerate() {
    StopRoutine(generateRoutine);
    generateRoutine = {};
}

Vec3 ObjectGenerator::GetRandomDirection() {
    const float a = static_cast<float>(engine::Random::Range(0, 360));
    return Quat::AngleAxis(a, Vec3::Up()) * Vec3::Forward();
}

Vec3 ObjectGenerator::GetRandomPosition() const {
    const Vec3 d = GetRandomDirection();
    return transform().Position() + d * engine::Random::Range(minGenerateRadius, maxGenerateRadius);
}

// Takes each weight off r until r falls below one. With weights 3, 1, 2 and r = 3, the first is
// passed, r becomes 0, and 0 < 1 gives index 1. The list must not be empty, or the closing size()
// - 1 wraps round.
size_t ObjectGenerator::ChooseKind(const std::vector<FlowObjectData>& kinds, int r) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (r < kinds[i].Frequency) return i;
        r -= kinds[i].Frequency;
    }
    // Reached when r is not below the total, as with r = 0 and all weights 0.
    return kinds.size() - 1;
}

bool ObjectGenerator::IsFreeSpot(Vec3 p) const {
    const int mapLayer = engine::ProjectSettings::Current().NameToLayer("Map");
    // Starting 5 above p with a length of 10, the ray covers the heights from 5 above to 5 below
    // p.
    const engine::Ray down{p + Vec3{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    for (const engine::RaycastHit& hit : scene().Physics().RayCastAll(down, 10.0f))
        if (engine::Collider* c = hit.collider.Get(); c && c->sceneObject().Layer() != mapLayer) return false;
    return true;
}

engine::Routine ObjectGenerator::Generate() {
    int allFlowObjectFrequency = 0;
    for (const FlowObjectData& kind : flowObjects) allFlowObjectFrequency += kind.Frequency;
    for (;;) {
        if (flowObjects.empty()) {
            engine::Log::Error("ObjectGenerator: no floating kinds to spawn");
            co_return;
        }
        if (!SpawnOne(allFlowObjectFrequency)) co_return;
        co_await engine::WaitSeconds{engine::Random::Range(minGenerateWaitTime, maxGenerateWaitTime)};
    }
}

bool ObjectGenerator::SpawnOne(int allFlowObjectFrequency) {
    // Must come before the position is drawn, because GetRandomPosition measures from this
    // transform.
    if (CharacterController* character = GameManager::Castaway()) transform().SetPosition(character->GetPosition());

    const int r = allFlowObjectFrequency > 0 ? engine::Random::Range(0, allFlowObjectFrequency) : 0;
    const FlowObjectData& kind = flowObjects[ChooseKind(flowObjects, r)];

    Vec3 p = GetRandomPosition();
    // After ten redraws the last position is taken without a further test, so a crowded ring
    // cannot hold up the routine.
    for (int test = 0; test < 10 && !IsFreeSpot(p); ++test) p = GetRandomPosition();

    ObjectManager* pool = ObjectManager::instance();
    NormalObject* object = pool ? pool->GenerateObject(kind.ObjectType) : nullptr;
    auto* flow = dynamic_cast<FlowObject*>(object);
    if (!flow) {
        engine::Log::Error(std::string("ObjectGenerator: the template of ") + engine::EnumName(kind.ObjectType) +
                           " is not a floating object");
        // GenerateObject has already activated the instance, so it is handed back rather than left
        // in the scene.
        if (object && pool) pool->ReturnObject(*object);
        return false;
    }
    flow->Initialize({GetRandomDirection()});
    flow->transform().SetPosition(p);
    if (TweenScale* grow = flow->GetComponent<TweenScale>()) grow->Play();
    return true;
}

void ObjectGenerator::OnTriggerExit(engine::Collider& other) {
    FlowObject* flow = other.sceneObject().GetComponentInParent<FlowObject>();
    if (!flow) return;
    // The callback runs later, when the object may be gone, so it holds a Ref instead of the raw
    // pointer.
    engine::Ref<FlowObject> leaving(flow);
    flow->Get([leaving] {
        if (FlowObject* f = leaving.Get())
            if (ObjectManager* pool = ObjectManager::instance()) pool->ReturnObject(*f);
    });
}

} // namespace game

void engine::Fields<game::ObjectGenerator>::Declare(TypeBuilder<game::ObjectGenerator>& t) {
    t.Field("minGenerateWaitTime", &game::ObjectGenerator::minGenerateWaitTime)
        .Field("maxGenerateWaitTime", &game::ObjectGenerator::maxGenerateWaitTime)
        .Field("minGenerateRadius", &game::ObjectGenerator::minGenerateRadius)
        .Field("maxGenerateRadius", &game::ObjectGenerator::maxGenerateRadius)
        .Field("collider", &game::ObjectGenerator::collider)
        .Field("flowObjects", &game::ObjectGenerator::flowObjects);
}
