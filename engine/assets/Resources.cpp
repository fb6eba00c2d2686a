/*
 * Turns asset paths into shared pictures through two maps that last for the whole run. A sprite
 * request goes through the texture request, which reads the file, decodes it and stores the
 * outcome, so a sprite and a direct texture user of one path share the same pixels. Failures are
 * stored as well, so a path that failed is not tried again until ClearCache.
 */
#include "engine/assets/Resources.h"

#include <limits>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

// The one definition of stb_image in the program; sprites are PNG only.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h> // through the system path, so its own warnings stay quiet

namespace engine {

namespace {

// Keyed by the full path, so a change of asset folder never serves an old picture.
// A null entry remembers a picture that is not there.
std::unordered_map<std::string, std::shared_ptr<Texture>>& TextureCache() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

std::unordered_map<std::string, std::shared_ptr<Sprite>>& SpriteCache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// The last path segment without its last extension: "Sprites/Log" gives "Log" and
// "Sprites/Log.big.png" gives "Log.big". The folder is cut first, so a dot in a folder name does
// not count.
std::string NameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

} // namespace

std::shared_ptr<Texture> Resources::DecodePng(std::string_view bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "the file is too large";
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and is not needed after.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    // The cast makes the whole product a size_t rather than an int. The pixels are copied, so
    // stb's buffer can be freed below.
    texture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    texture->version = 1;
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    const std::string file = Assets::WithExtension(path, ".png");
    const std::string key = Assets::FullPath(file).string();
    auto& cache = TextureCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<Texture> texture;
    Assets::FileRead read = Assets::ReadFile(file);
    if (!read) {
        // An unreadable file is logged as information, one that reads but does not decode as an
        // error; both leave texture null.
        Log::Info("no sprite " + std::string(path) + " (" + read.error + ")");
    } else {
        std::string error;
        texture = DecodePng(*read.bytes, error);
        if (!texture) Log::Error(key + ": " + error);
    }
    cache.emplace(key, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    const std::string key = Assets::FullPath(Assets::WithExtension(path, ".png")).string();
    auto& cache = SpriteCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    // LoadTexture has already logged a failure, so a null sprite is cached here without a second
    // line.
    if (std::shared_ptr<Texture> texture = LoadTexture(path)) {
        sprite = std::make_shared<Sprite>();
        sprite->name = NameOf(path);
        sprite->texture = std::move(texture);
    }
    cache.emplace(key, sprite);
    return sprite;
}

// Both maps go together: a sprite holds its texture, so a sprite left behind would keep serving
// the old pixels.
void Resources::ClearCache() {
    TextureCache().clear();
    SpriteCache().clear();
}

} // namespace engine
