#pragma once
// How a mesh's surface looks: a colour, optionally a texture, lit by the scene's light or
// not, opaque or blended. A water material moves its vertices in waves over time. A
// material is a value: each renderer keeps its own list, and copying one copies its look.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct Material {
    Color color;                     // multiplies the texture; its alpha is the opacity when transparent
    std::string texture;             // a sprite path under assets/ ("Sprites/Face01"); empty: colour only
    std::shared_ptr<Texture> pixels; // the texture's pixels, loaded with the scene; null draws the colour alone
    bool lit = true;                 // false: the colour as it is, without light or shade
    bool transparent = false;        // blended over what is behind it, drawn after the opaque meshes
    bool water = false;              // waves move the vertices (give it a plane with cells)
    Color waveColor{0.75f, 0.9f, 1.0f, 0.5f}; // mixed in on the crests, by its alpha
    float waveHeight = 0.15f;                 // world units from rest to crest
    float waveLength = 6.0f;                  // world units between crests
    float waveSpeed = 1.0f;                   // world units a second the crests travel

    bool operator==(const Material&) const = default;
};

// {"color": "#4080c0", "texture": "Sprites/Face01", "lit": true, "transparent": false,
//  "water": true, "waveColor": ..., "waveHeight": 0.2, "waveLength": 5, "waveSpeed": 1};
// keys left out keep their defaults.
template <> struct FieldCodec<Material> {
    static constexpr bool HoldsReferences = false;
    static void Read(Material& v, const nlohmann::json& j, LoadContext& c);
};

} // namespace engine
