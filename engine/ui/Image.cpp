/*
 * Builds an image's triangles, whole or partly filled, and appends them to the draw list in screen
 * pixels. LocalTriangles chooses the shape in a square running from -1 to 1, and Builder turns
 * each corner into a local position and a texture coordinate. Populate then maps the positions to
 * the screen and adds them to a command for the sprite's texture. Without a sprite the command has
 * a null texture and the shape carries the colour alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Fields<Image>::Declare(TypeBuilder<Image>& type) {
    type.Inherit<Graphic>()
        .Field("sprite", &Image::spritePath)
        .Field("imageType", &Image::type) // "type" names the component in a scene file
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

void Image::OnCreate() {
    // A sprite set before creation is kept rather than loaded again from the path.
    if (!spritePath.empty() && !sprite) SetSprite(spritePath);
}

void Image::SetSprite(const std::string& path) {
    spritePath = path;
    sprite = Resources::LoadSprite(path);
}

namespace {

// Builds triangles from points given in the rectangle's normalised square: (-1, -1) is
// its bottom-left corner, (1, 1) its top-right.
class Builder {
public:
    Builder(Rect area, const Sprite* sprite, Color color, std::vector<Vertex2D>& out)
        : area(area), color(color), out(out) {
        if (sprite) {
            uvMin = sprite->uvMin;
            uvMax = sprite->uvMax;
        }
    }

    void Triangle(Vec2 a, Vec2 b, Vec2 c) {
        out.push_back(Make(a));
        out.push_back(Make(b));
        out.push_back(Make(c));
    }
    // From its bottom-left to its top-right corner.
    void Quad(Vec2 lo, Vec2 hi) {
        Triangle(lo, {lo.x, hi.y}, hi);
        Triangle(lo, hi, {hi.x, lo.y});
    }

private:
    // Position and texture coordinate come from the same point, so a partial fill crops the sprite
    // instead of squeezing it. For an area 100 x 40 at (-50, -20), the point (0, 1) lands at (0,
    // 20) with the middle u and the top texture row.
    Vertex2D Make(Vec2 s) const {
        const float u = (s.x + 1.0f) * 0.5f, v = (s.y + 1.0f) * 0.5f;
        Vertex2D vertex;
        vertex.position = {area.x + area.width * u, area.y + area.height * v};
        // Texture rows run from the top.
        vertex.uv = {uvMin.x + (uvMax.x - uvMin.x) * u, uvMin.y + (uvMax.y - uvMin.y) * (1.0f - v)};
        vertex.color = color;
        return vertex;
    }

    Rect area;
    Color color;
    Vec2 uvMin{0.0f, 0.0f}, uvMax{1.0f, 1.0f};
    std::vector<Vertex2D>& out;
};

// The point where the ray from the centre at angle phi (radians, clockwise from +y)
// leaves the normalised square.
Vec2 SquareEdge(float phi) {
    const Vec2 d{std::sin(phi), std::cos(phi)};
    // Dividing by the larger part pushes the point out to the border: 45 degrees gives (0.71,
    // 0.71), which becomes (1, 1). The divisor is at least about 0.71, so it is never zero.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

// Fills a pie slice as a fan of triangles around the centre. The rim needs the square's corners as
// points of its own, or the fan would cut straight across them.
void Radial(Builder& build, int origin, bool clockwise, float amount) {
    constexpr float Turn = 2.0f * Maths::Pi;
    // Clockwise from +y: bottom, right, top, left.
    constexpr float Starts[4] = {Maths::Pi, 0.5f * Maths::Pi, 0.0f, 1.5f * Maths::Pi};
    const float start = Starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * Turn;
    const float sign = clockwise ? 1.0f : -1.0f;

    // The square's corners that the sweep passes, in the order it meets them.
    std::vector<std::pair<float, Vec2>> corners;
    for (int k = 0; k < 4; ++k) {
        const float corner = 0.25f * Maths::Pi + k * 0.5f * Maths::Pi;
        // How far the sweep turns before it meets this corner, brought into 0 to one turn. From
        // the bottom, clockwise, with amount 0.25, the corner at 225 degrees has offset 45 and is
        // passed, while the one at 45 degrees has offset -135, becomes 225 and is not.
        float offset = std::fmod(sign * (corner - start), Turn);
        if (offset < 0.0f) offset += Turn;
        if (offset < sweep) corners.push_back({offset, SquareEdge(corner)});
    }
    // The loop visits corners by fixed angle, but the fan must follow the sweep: a start at the
    // bottom going clockwise gives offsets 225, 315, 45, 135.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> rim{SquareEdge(start)};
    for (const auto& corner : corners) rim.push_back(corner.second);
    rim.push_back(SquareEdge(start + sign * sweep));
    for (size_t i = 0; i + 1 < rim.size(); ++i) build.Triangle({0.0f, 0.0f}, rim[i], rim[i + 1]);
}

} // namespace

std::vector<Vertex2D> Image::LocalTriangles() const {
    std::vector<Vertex2D> out;
    const UIRect* rect = GetUIRect();
    if (!rect) return out;
    Builder build(rect->LocalRect(), sprite.get(), color, out);
    const float amount = Maths::Clamp01(fillAmount);
    // A full fill is drawn as a plain quad too, so Radial is not asked for a whole turn.
    if (type == Type::Simple || amount >= 1.0f) {
        build.Quad({-1.0f, -1.0f}, {1.0f, 1.0f});
        return out;
    }
    if (amount <= 0.0f) return out;
    const float reach = -1.0f + 2.0f * amount; // the far edge of a fill from the low side
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the right and any other value from the left. An amount of 0.25
        // covers 0.5 to 1 or -1 to -0.5.
        if (fillOrigin == 1)
            build.Quad({1.0f - 2.0f * amount, -1.0f}, {1.0f, 1.0f});
        else
            build.Quad({-1.0f, -1.0f}, {reach, 1.0f});
        break;
    case FillMethod::Vertical:
        if (fillOrigin == 1)
            build.Quad({-1.0f, 1.0f - 2.0f * amount}, {1.0f, 1.0f});
        else
            build.Quad({-1.0f, -1.0f}, {1.0f, reach});
        break;
    case FillMethod::Radial360: Radial(build, fillOrigin, fillClockwise, amount); break;
    }
    return out;
}

void Image::Populate(DrawList2D& list) {
    if (color.a <= 0.0f) return;
    const UIRect* rect = GetUIRect();
    if (!rect) return;
    std::vector<Vertex2D> triangles = LocalTriangles();
    if (triangles.empty()) return;
    const ScreenMapping toScreen(*rect);
    for (Vertex2D& v : triangles) v.position = toScreen(v.position);
    const std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
    // Asked for only once there are triangles to add, so an empty image neither opens a command
    // nor splits a run of graphics that share one.
    DrawCommand2D& command = CommandFor(list, texture, false);
    command.triangles.insert(command.triangles.end(), triangles.begin(), triangles.end());
}

} // namespace engine
