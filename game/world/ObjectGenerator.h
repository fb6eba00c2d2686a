#pragma once
// Keeps the sea around the character populated: spawn cycles of a weighted random
// kind at a free spot of a ring around the character, drifting off in a random
// direction. Its capsule trigger bounds the play area: what leaves it shrinks away.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"
#include "game/world/FlowObjectData.h"

namespace engine {
class CapsuleCollider;
}

namespace game {

class ObjectGenerator : public engine::Component {
public:
    // Starts spawning, restarting if it runs; the first object comes at once.
    void StartGenerate();
    void StopGenerate();
    Vec3 GetRandomPosition() const;
    static Vec3 GetRandomDirection();
    float MinGenerateRadius() const { return minGenerateRadius; }
    float MaxGenerateRadius() const { return maxGenerateRadius; }

    void OnTriggerExit(engine::Collider& other) override;

    // The index of flowObjects that a draw r chooses among weights summing to total.
    static size_t ChooseKind(const std::vector<FlowObjectData>& kinds, int r);
    // Whether nothing but sea tiles lies under p.
    bool IsFreeSpot(Vec3 p) const;

private:
    friend struct engine::Fields<ObjectGenerator>;
    engine::Routine Generate();
    // False when the chosen kind cannot float; the routine then ends.
    bool SpawnOne(int allFlowObjectFrequency);

    float minGenerateWaitTime = 0.5f; // seconds
    float maxGenerateWaitTime = 1.5f;
    float minGenerateRadius = 8.0f; // world units
    float maxGenerateRadius = 14.0f;
    engine::Ref<engine::CapsuleCollider> collider; // the play area
    std::vector<FlowObjectData> flowObjects;
    engine::RoutineHandle generateRoutine;
};

} // namespace game

template <> struct engine::Fields<game::ObjectGenerator> {
    static void Declare(TypeBuilder<game::ObjectGenerator>& type);
};
