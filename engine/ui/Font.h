#pragma once
// A TrueType font and its glyph atlas. Metrics are linear in the size, so text is
// laid out at any size in canvas units; glyphs are rasterised once per pixel size into
// one alpha atlas texture that grows as new glyphs are asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct stbtt_fontinfo;

namespace engine {

class Font {
public:
    // A glyph's place in the atlas and its box around the pen, in pixels of the size it
    // was rasterised at (y down from the baseline, as in the bitmap).
    struct Glyph {
        int atlasX = 0, atlasY = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font from the bytes of a TrueType file; null, and why, when they are not one.
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string& error);
    // A font by its path under the asset folder without the extension ("Fonts/DejaVuSans"),
    // loaded once and shared; null, with one error line, when there is none.
    static std::shared_ptr<Font> Find(const std::string& assetPath);

    // Distances for a font size (the em, in any unit), in the same unit.
    float Ascent(float size) const { return ascent * size; }
    float Descent(float size) const { return descent * size; } // negative: below the baseline
    float LineHeight(float size) const { return (ascent - descent + lineGap) * size; }
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t previous, char32_t next, float size) const;

    // The glyph rasterised at an em of pixelSize pixels, put into the atlas if new.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // White pixels whose alpha is the glyphs' coverage.
    const std::shared_ptr<Texture>& Atlas() const { return atlas; }
    // Counts every time any atlas grew or was cleared, which moves texture coordinates:
    // triangles made before such a change must be made again.
    static int AtlasChanges() { return reorganisations; }

private:
    Font();
    struct Metrics {
        int index = 0;
        float advance = 0.0f; // in ems
    };
    const Metrics& MetricsOf(char32_t codepoint) const;
    bool Reserve(int width, int height, int& x, int& y);
    void ClearAtlas(int width, int height);

    std::string data; // the file, which the parsed font points into
    std::unique_ptr<stbtt_fontinfo> info;
    float emScale = 0.0f; // font units to ems
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    mutable std::unordered_map<char32_t, Metrics> metrics;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::shared_ptr<Texture> atlas;
    int shelfX = 0, shelfY = 0, shelfHeight = 0; // the packer's free spot
    static inline int reorganisations = 0;
};

} // namespace engine
