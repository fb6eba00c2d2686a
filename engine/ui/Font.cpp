/*
 * Parses TrueType files with stb_truetype and packs rasterised glyphs into one RGBA texture per
 * font. Find caches fonts by path and builds new ones through FromBytes. GetGlyph looks up a
 * character and pixel size; on a miss it asks Reserve for a spot, draws the coverage into the
 * alpha channel and remembers the place. When the atlas can grow no further, ClearAtlas drops the
 * glyphs and packing starts over, so places handed out earlier no longer hold.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

// The only place the rasteriser is compiled; its functions stay private to this file.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

namespace {
constexpr int AtlasSize = 512;
constexpr int MaxAtlasHeight = 4096;
constexpr int Padding = 1; // clear pixels between glyphs, so that filtering does not bleed

std::map<std::string, std::shared_ptr<Font>>& Loaded() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}
} // namespace

// Defined here, like the destructor, because the header only forward-declares stbtt_fontinfo and
// unique_ptr needs the full type to create and delete it.
Font::Font() : info(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string& error) {
    std::shared_ptr<Font> font(new Font());
    font->data = std::move(bytes);
    // Taken after the move: stb_truetype keeps this pointer instead of copying the file, so data
    // must stay unchanged for the font's life.
    const auto* data = reinterpret_cast<const unsigned char*>(font->data.data());
    const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(font->info.get(), data, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    // The factor for an em of one pixel, so the metrics below are stored in ems. With 2048 units
    // to the em, an ascent of 1900 becomes about 0.93.
    font->emScale = stbtt_ScaleForMappingEmToPixels(font->info.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font->info.get(), &ascent, &descent, &lineGap);
    font->ascent = ascent * font->emScale;
    font->descent = descent * font->emScale;
    font->lineGap = lineGap * font->emScale;
    font->ClearAtlas(AtlasSize, AtlasSize);
    return font;
}

std::shared_ptr<Font> Font::Find(const std::string& assetPath) {
    const std::string file = assetPath + ".ttf";
    // Keyed by the full path, so that another asset folder gets its own fonts.
    const std::string key = Assets::FullPath(file).string();
    auto& fonts = Loaded();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::shared_ptr<Font> font;
    Assets::FileRead read = Assets::ReadFile(file);
    std::string error = read.error;
    if (read) font = FromBytes(std::move(*read.bytes), error);
    // A failure is remembered too, so that a missing font is reported once.
    if (!font) Log::Error("no font " + assetPath + ": " + (read ? key + ": " : std::string()) + error);
    return fonts[key] = font;
}

const Font::Metrics& Font::MetricsOf(char32_t codepoint) const {
    auto it = metrics.find(codepoint);
    if (it != metrics.end()) return it->second;
    Metrics m;
    // A character the font lacks gives index 0, the missing-glyph shape, and is cached like the
    // rest.
    m.index = stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info.get(), m.index, &advance, &bearing);
    m.advance = advance * emScale;
    return metrics.emplace(codepoint, m).first->second;
}

float Font::Advance(char32_t codepoint, float size) const { return MetricsOf(codepoint).advance * size; }

float Font::Kerning(char32_t previous, char32_t next, float size) const {
    if (!previous) return 0.0f;
    return stbtt_GetGlyphKernAdvance(info.get(), MetricsOf(previous).index, MetricsOf(next).index) * emScale * size;
}

void Font::ClearAtlas(int width, int height) {
    if (!atlas) atlas = std::make_shared<Texture>();
    atlas->width = width;
    atlas->height = height;
    atlas->rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    // Only alpha is zeroed; the colour stays white, so filtered glyph edges pick up no dark
    // fringe.
    for (size_t i = 3; i < atlas->rgba.size(); i += 4) atlas->rgba[i] = 0;
    ++atlas->version;
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++reorganisations;
}

bool Font::Reserve(int width, int height, int& x, int& y) {
    if (width + Padding > atlas->width) return false;
    // Glyphs fill a row from the left, and the next row starts below the tallest of them. At
    // shelfX 500 a glyph 20 wide needs 521 of 512 pixels, so it opens a new row; below a first row
    // 30 tall that is y = 31.
    if (shelfX + width + Padding > atlas->width) {
        shelfY += shelfHeight + Padding;
        shelfX = shelfHeight = 0;
    }
    while (shelfY + height + Padding > atlas->height) {
        if (atlas->height * 2 > MaxAtlasHeight) return false;
        // Taller, keeping the rows there are; glyphs keep their pixel places.
        atlas->rgba.resize(atlas->rgba.size() * 2, 255);
        for (size_t i = atlas->rgba.size() / 2 + 3; i < atlas->rgba.size(); i += 4) atlas->rgba[i] = 0;
        atlas->height *= 2;
        // Texture coordinates change although pixel places do not: row 100 of 512 is now row 100
        // of 1024.
        ++reorganisations;
    }
    x = shelfX;
    y = shelfY;
    shelfX += width + Padding;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

// The reference holds only until a later call clears the atlas, so copy the glyph if it must last
// longer.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    // The size fills the high half and the character the low one: 'A' at 32 pixels is
    // 0x2000000041.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

    const int index = MetricsOf(codepoint).index;
    const float scale = emScale * pixelSize;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info.get(), index, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.left = x0;
    glyph.top = y0;
    const int width = x1 - x0, height = y1 - y0;
    // A space has an empty box: it takes no room and is cached with size zero.
    if (width > 0 && height > 0) {
        int x = 0, y = 0;
        if (!Reserve(width, height, x, y)) {
            // Full: start again with only what is asked for from now on.
            ClearAtlas(atlas->width, AtlasSize);
            // Too big even for an emptied atlas: remembered with no size.
            if (!Reserve(width, height, x, y)) return glyphs[key] = glyph;
        }
        std::vector<unsigned char> coverage(static_cast<size_t>(width) * height);
        stbtt_MakeGlyphBitmap(info.get(), coverage.data(), width, height, width, scale, scale, index);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                atlas->rgba[(static_cast<size_t>(y + row) * atlas->width + x + col) * 4 + 3] =
                    coverage[static_cast<size_t>(row) * width + col];
        ++atlas->version;
        glyph.atlasX = x;
        glyph.atlasY = y;
        glyph.width = width;
        glyph.height = height;
    }
    return glyphs[key] = glyph;
}

} // namespace engine
