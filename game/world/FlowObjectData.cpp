/*
 * Reads a spawn entry from scene JSON and draws speeds from its range. Members absent from the
 * JSON keep the values v already had.
 */
#include "game/world/FlowObjectData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"

namespace game {

float FlowObjectData::GetRandomSpeed() const { return engine::Random::Range(MinSpeed, MaxSpeed); }

} // namespace game

void engine::FieldCodec<game::FlowObjectData>::Read(game::FlowObjectData& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object())
        detail::WrongKind(c, "a spawn entry {\"ObjectType\", \"Frequency\", \"MinSpeed\", \"MaxSpeed\"}", j);
    const std::string key = c.where.key;
    for (const auto& [name, value] : j.items()) {
        // Each member's name is added to the saved key, not to the previous member's, so an error
        // in MinSpeed is reported under key.MinSpeed; the caller's key is put back at the end.
        c.where.key = key + "." + name;
        if (name == "ObjectType")
            FieldCodec<game::ObjectType>::Read(v.ObjectType, value, c);
        else if (name == "Frequency")
            FieldCodec<int>::Read(v.Frequency, value, c);
        else if (name == "MinSpeed")
            FieldCodec<float>::Read(v.MinSpeed, value, c);
        else if (name == "MaxSpeed")
            FieldCodec<float>::Read(v.MaxSpeed, value, c);
        else
            c.Fail("unknown member");
    }
    if (v.Frequency < 0) c.Fail("a weight of 0 or more");
    c.where.key = key;
}
