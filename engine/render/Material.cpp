/*
 * Reads a material from a JSON object, passing each value to the codec of its field's type, and
 * then loads the picture it names. Meanwhile the context's key is extended to the entry being
 * read: under "materials", the colour is read as "materials.color".
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace engine {

void FieldCodec<Material>::Read(Material& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object()) detail::WrongKind(c, "a material ({\"color\": \"#rrggbb\", \"lit\": true, ...})", j);
    const std::string key = c.where.key;
    // Starts from the defaults, so a key left out does not keep what v held before, its pixels
    // included.
    v = {};
    for (const auto& [name, value] : j.items()) {
        c.where.key = key + "." + name;
        if (name == "color")
            FieldCodec<Color>::Read(v.color, value, c);
        else if (name == "texture")
            FieldCodec<std::string>::Read(v.texture, value, c);
        else if (name == "lit")
            FieldCodec<bool>::Read(v.lit, value, c);
        else if (name == "transparent")
            FieldCodec<bool>::Read(v.transparent, value, c);
        else if (name == "water")
            FieldCodec<bool>::Read(v.water, value, c);
        else if (name == "waveColor")
            FieldCodec<Color>::Read(v.waveColor, value, c);
        else if (name == "waveHeight")
            FieldCodec<float>::Read(v.waveHeight, value, c);
        else if (name == "waveLength") {
            FieldCodec<float>::Read(v.waveLength, value, c);
            // Zero is refused along with negative lengths; a length left out stays at 6.
            if (v.waveLength <= 0.0f) c.Fail("waveLength must be above 0");
        } else if (name == "waveSpeed")
            FieldCodec<float>::Read(v.waveSpeed, value, c);
        else
            c.Fail("unknown key (a material has color, texture, lit, transparent, water, waveColor, waveHeight, "
                   "waveLength, waveSpeed)");
    }
    // A missing picture leaves the colour alone, as a missing sprite does on the UI.
    if (!v.texture.empty()) v.pixels = Resources::LoadTexture(v.texture);
    // The context is shared with whatever is read next, so the caller's key is put back.
    c.where.key = key;
}

} // namespace engine
