#pragma once
// One floating kind of the generator's spawn table, with its weight.
#include "engine/scene/FieldCodec.h"
#include "game/data/DayData.h"

namespace game {

struct FlowObjectData {
    game::ObjectType ObjectType = game::ObjectType::Log;
    int Frequency = 1;     // weight in the random draw, 0 or more
    float MinSpeed = 1.0f; // world units a second
    float MaxSpeed = 1.0f;

    float GetRandomSpeed() const;
};

} // namespace game

// In scene files: {"ObjectType": "Log", "Frequency": 3, "MinSpeed": 0.5, "MaxSpeed": 1.5}.
template <> struct engine::FieldCodec<game::FlowObjectData> {
    static constexpr bool HoldsReferences = false;
    static void Read(game::FlowObjectData& v, const nlohmann::json& j, LoadContext& c);
};
