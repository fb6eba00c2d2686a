#pragma once
// Pixels on the CPU side; the renderer uploads them when it first draws them (and
// again when version changes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, first row at the top
    uint32_t version = 0;      // bump after changing the pixels
    bool filterLinear = true;
    unsigned glId = 0;            // owned by the renderer
    uint32_t uploadedVersion = 0; // owned by the renderer
};

// A picture for the UI: a texture, or a rectangle of one.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 uvMin{0.0f, 0.0f}, uvMax{1.0f, 1.0f};
    float Width() const { return texture ? texture->width * (uvMax.x - uvMin.x) : 0.0f; }
    float Height() const { return texture ? texture->height * (uvMax.y - uvMin.y) : 0.0f; }
};

} // namespace engine
