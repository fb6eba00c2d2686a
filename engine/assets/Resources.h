#pragma once
// Sprites and textures loaded by path under the asset folder: "Sprites/Log" is
// Sprites/Log.png. Each path is decoded once and shared; a missing or broken picture
// gives none (and one log line for that path, not one per call).
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

class Resources {
public:
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);

    // PNG bytes to RGBA pixels, first row at the top; nullptr and a reason on failure.
    static std::shared_ptr<Texture> DecodePng(std::string_view bytes, std::string& error);

    // Forgets every loaded picture; those in use stay alive with their users.
    static void ClearCache();
};

} // namespace engine
