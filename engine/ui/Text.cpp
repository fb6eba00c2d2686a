/*
 * Breaks a string into placed lines and turns them into textured triangles. ComputeLayout decodes
 * the text, splits it at newlines, wraps it to the rectangle and sets each baseline from the
 * alignment, all in local units. Populate walks those lines with the same advances and kerning,
 * collects a quad for each visible glyph, and only then reads the atlas size and emits vertices in
 * screen pixels. Both look the font up afresh and keep nothing between calls, so a changed field
 * shows in the next call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Fields<Text>::Declare(TypeBuilder<Text>& type) {
    type.Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

namespace {

// Ties a decoded character to its bytes, so that lines are chosen by character and cut from the
// text by byte.
struct Codepoint {
    char32_t value;
    size_t begin, end; // its bytes in the UTF-8 text
};

// Each ill-formed part of the text is drawn as one U+FFFD.
std::vector<Codepoint> DecodeUtf8(const std::string& text) {
    std::vector<Codepoint> out;
    for (size_t i = 0; i < text.size();) {
        const Utf8::Sequence sequence = Utf8::DecodeAt(text, i);
        out.push_back({sequence.codepoint, i, i + sequence.length});
        i += sequence.length;
    }
    return out;
}

} // namespace

std::shared_ptr<Font> Text::Face() const { return Font::Find(font); }

Text::Layout Text::ComputeLayout() const {
    Layout layout;
    const std::shared_ptr<Font> face = Face();
    if (!face) return layout;
    const UIRect* rect = GetUIRect();
    const Rect area = rect ? rect->LocalRect() : Rect{};
    const float size = fontSize;
    layout.ascent = face->Ascent(size);
    layout.descent = face->Descent(size);
    layout.lineHeight = face->LineHeight(size) * lineSpacing;

    const std::vector<Codepoint> cps = DecodeUtf8(text);
    // Past this point at least one line is emitted, which keeps the unsigned count - 1 below from
    // wrapping round.
    if (cps.empty()) return layout;

    // The width of characters from..to - 1. Kerning starts afresh with previous 0, as Populate
    // does at each line, so the measured and drawn widths agree.
    auto measure = [&](size_t from, size_t to) {
        float width = 0.0f;
        char32_t previous = 0;
        for (size_t i = from; i < to; ++i) {
            width += face->Kerning(previous, cps[i].value, size) + face->Advance(cps[i].value, size);
            previous = cps[i].value;
        }
        return width;
    };
    // Trailing spaces are dropped before measuring, so they do not shift centred or right-aligned
    // text. A line of nothing but spaces stays as an empty line of width 0.
    auto emit = [&](size_t from, size_t to) {
        while (to > from && cps[to - 1].value == U' ') --to;
        Line line;
        if (to > from) line.text = text.substr(cps[from].begin, cps[to - 1].end - cps[from].begin);
        line.width = measure(from, to);
        layout.lines.push_back(std::move(line));
    };

    size_t paragraph = 0;
    // The <= lets a final newline add an empty line: "a\n" has size 2, and the second pass starts
    // at 2 and emits an empty range.
    while (paragraph <= cps.size()) {
        size_t end = paragraph;
        while (end < cps.size() && cps[end].value != U'\n') ++end;
        size_t stop = end;
        // Drops the '\r' of a "\r\n" line end.
        if (stop > paragraph && cps[stop - 1].value == U'\r') --stop;

        // Without a positive width there is nothing to wrap to, so the paragraph stays one line.
        if (!wrap || area.width <= 0.0f) {
            emit(paragraph, stop);
        } else {
            size_t start = paragraph;
            // Each pass emits one line. A break comes only at i > start and moves start forward,
            // so the loop ends.
            for (;;) {
                float width = 0.0f;
                char32_t previous = 0;
                // Equal to start means no space to break at yet.
                size_t lastSpace = start;
                bool broke = false;
                for (size_t i = start; i < stop; ++i) {
                    const char32_t c = cps[i].value;
                    const float advance = face->Kerning(previous, c, size) + face->Advance(c, size);
                    // Spaces may hang past the edge; a line keeps at least one letter.
                    if (c != U' ' && i > start && width + advance > area.width + 1e-3f) {
                        // With 10-unit letters and spaces, no kerning and a width of 50, "aaa bbb"
                        // overflows at the second b and breaks at the space, giving "aaa" and
                        // "bbb". "aaaaaaa" has no space and breaks at i = 5, giving five letters
                        // and two.
                        const size_t at = lastSpace > start ? lastSpace : i;
                        emit(start, at);
                        start = at;
                        while (start < stop && cps[start].value == U' ') ++start;
                        broke = true;
                        break;
                    }
                    if (c == U' ') lastSpace = i;
                    width += advance;
                    previous = c;
                }
                if (!broke) {
                    emit(start, stop);
                    break;
                }
                if (start >= stop) break;
            }
        }
        if (end >= cps.size()) break;
        paragraph = end + 1;
    }

    const size_t count = layout.lines.size();
    const float block = (count - 1) * layout.lineHeight + layout.ascent - layout.descent;
    float firstBaseline = 0.0f;
    // Relies on the enum's order, three columns to a row: MiddleRight is 5, so row 1, column 2.
    const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
    if (row == 0)
        firstBaseline = area.y + area.height - layout.ascent;
    else if (row == 1)
        firstBaseline = area.y + area.height * 0.5f + block * 0.5f - layout.ascent;
    else
        firstBaseline = area.y - layout.descent + (count - 1) * layout.lineHeight;
    for (size_t i = 0; i < count; ++i) {
        Line& line = layout.lines[i];
        const float x = column == 0   ? area.x
                        : column == 1 ? area.x + (area.width - line.width) * 0.5f
                                      : area.x + area.width - line.width;
        // Local y points up, so later lines go down by subtraction.
        line.origin = {x, firstBaseline - i * layout.lineHeight};
    }
    return layout;
}

void Text::Populate(DrawList2D& list) {
    // Clear text draws no outline either, since the rim's alpha is multiplied by the text's.
    if (color.a <= 0.0f || text.empty()) return;
    const UIRect* rect = GetUIRect();
    const std::shared_ptr<Font> face = Face();
    if (!rect || !face) return;
    const Canvas* canvas = rect->RootCanvas();
    // Rasterised at the size it has on the screen, so that it stays sharp.
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // A 24-unit font at 1.5 pixels per unit is rasterised at 36. Beyond 512 pixels the glyphs are
    // stretched instead.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1, 512);
    // Takes glyph boxes back to local units, 24 / 36 in that example, which also makes up for
    // rounding and clamping.
    const float unitsPerPixel = fontSize / pixelSize;

    struct Quad {
        Rect area; // local units
        Font::Glyph glyph;
    };
    std::vector<Quad> quads;
    for (const Line& line : ComputeLayout().lines) {
        float pen = line.origin.x;
        char32_t previous = 0;
        for (const Codepoint& cp : DecodeUtf8(line.text)) {
            pen += face->Kerning(previous, cp.value, fontSize);
            const Font::Glyph glyph = face->GetGlyph(cp.value, pixelSize);
            // A glyph with no picture, such as a space, only moves the pen.
            if (glyph.width > 0) {
                const float left = pen + glyph.left * unitsPerPixel;
                // The glyph's top counts down from the baseline while local y goes up, hence the
                // minus; the quad's y is its bottom edge.
                const float top = line.origin.y - glyph.top * unitsPerPixel;
                const float height = glyph.height * unitsPerPixel;
                quads.push_back({{left, top - height, glyph.width * unitsPerPixel, height}, glyph});
            }
            pen += face->Advance(cp.value, fontSize);
            previous = cp.value;
        }
    }
    // Leaves before CommandFor, so text with nothing to show adds no empty command.
    if (quads.empty()) return;

    // Texture coordinates once every glyph is in, as adding one may grow the atlas.
    const std::shared_ptr<Texture>& atlas = face->Atlas();
    const float w = static_cast<float>(atlas->width), h = static_cast<float>(atlas->height);
    const ScreenMapping toScreen(*rect);
    DrawCommand2D& command = CommandFor(list, atlas, true);
    auto emit = [&](Vec2 offset, const Color& tint) {
        for (const Quad& q : quads) {
            // The bitmap's rows run downwards, so uv0 belongs to the top left corner and uv1 to
            // the bottom right.
            const Vec2 uv0{q.glyph.atlasX / w, q.glyph.atlasY / h};
            const Vec2 uv1{(q.glyph.atlasX + q.glyph.width) / w, (q.glyph.atlasY + q.glyph.height) / h};
            const float x0 = q.area.x + offset.x, y0 = q.area.y + offset.y;
            const float x1 = x0 + q.area.width, y1 = y0 + q.area.height;
            const Vertex2D bl{toScreen({x0, y0}), {uv0.x, uv1.y}, tint};
            const Vertex2D tl{toScreen({x0, y1}), uv0, tint};
            const Vertex2D tr{toScreen({x1, y1}), {uv1.x, uv0.y}, tint};
            const Vertex2D br{toScreen({x1, y0}), uv1, tint};
            command.triangles.insert(command.triangles.end(), {bl, tl, tr, bl, tr, br});
        }
    };
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        // The letters again, shifted round the eight ways, under the letters themselves.
        Color rim = outlineColor;
        // The rim fades with the text: 0.8 on text at 0.5 gives 0.4.
        rim.a *= color.a;
        // 0.7071 is about 1 / sqrt(2), so a diagonal shift is as long as a straight one: width 2
        // gives 1.414 on each axis. The outline makes nine copies of each quad in all.
        const float d = outlineWidth, e = outlineWidth * 0.7071f;
        for (const Vec2 offset : {Vec2{d, 0.0f}, Vec2{-d, 0.0f}, Vec2{0.0f, d}, Vec2{0.0f, -d}, Vec2{e, e}, Vec2{-e, e},
                                  Vec2{e, -e}, Vec2{-e, -e}})
            emit(offset, rim);
    }
    // Comes last, as later triangles in the command cover the rim.
    emit({}, color);
}

} // namespace engine
