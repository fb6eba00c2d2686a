#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float TwoPi = 2.0f * Maths::Pi;

uint32_t Add(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void Triangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }

// A quad of four vertices given in turn around it; it faces where the first triangle does.
void Quad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

// Turns a profile around the y axis: rows from the top of the shape to its bottom, each a
// ring of segments + 1 vertices (the seam doubled for the texture). profile[i] is (ring
// radius, height, texture v), normals[i] the profile's (outward, up) normal there. A band
// next to a ring of radius zero (a pole or a tip) becomes a fan of triangles.
void Revolve(Mesh& mesh, const std::vector<Vec3>& profile, const std::vector<Vec2>& normals, int segments) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    const int columns = segments + 1;
    for (size_t r = 0; r < profile.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            const float angle = TwoPi * s / segments;
            const float sx = std::sin(angle), cz = std::cos(angle);
            const Vec3 position{profile[r].x * sx, profile[r].y, profile[r].x * cz};
            const Vec3 normal = Vec3{normals[r].x * sx, normals[r].y, normals[r].x * cz}.Normalized();
            Add(mesh, position, normal, {static_cast<float>(s) / segments, profile[r].z});
        }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t top0 = first + static_cast<uint32_t>(r * columns + s), top1 = top0 + 1;
            const uint32_t bottom0 = top0 + columns, bottom1 = bottom0 + 1;
            // Going round by +angle turns +z towards +x; with rows running downwards this
            // order faces outwards.
            if (profile[r].x > 0.0f) Triangle(mesh, top0, bottom0, top1);
            if (profile[r + 1].x > 0.0f) Triangle(mesh, top1, bottom0, bottom1);
        }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(Mesh& mesh, float radius, float y, float facing, int segments) {
    const uint32_t centre = Add(mesh, {0.0f, y, 0.0f}, {0.0f, facing, 0.0f}, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = TwoPi * s / segments;
        const float sx = std::sin(angle), cz = std::cos(angle);
        Add(mesh, {radius * sx, y, radius * cz}, {0.0f, facing, 0.0f}, {0.5f + 0.5f * sx, 0.5f - 0.5f * cz});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + s, b = a + 1;
        if (facing > 0.0f)
            Triangle(mesh, centre, a, b);
        else
            Triangle(mesh, centre, b, a);
    }
}

} // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vec3 lo = vertices[0].position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Mesh Mesh::Box(Vec3 size) {
    Mesh mesh;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two axes across it, chosen so that (u, v) turn towards the normal.
    struct Face {
        Vec3 normal, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        const Vec3 centre = Vec3::Scale(f.normal, h);
        const Vec3 u = Vec3::Scale(f.u, h), v = Vec3::Scale(f.v, h);
        const uint32_t a = Add(mesh, centre - u - v, f.normal, {0, 1});
        const uint32_t b = Add(mesh, centre - u + v, f.normal, {0, 0});
        const uint32_t c = Add(mesh, centre + u + v, f.normal, {1, 0});
        const uint32_t d = Add(mesh, centre + u - v, f.normal, {1, 1});
        Quad(mesh, a, b, c, d);
    }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Plane(Vec2 size, int cells) {
    Mesh mesh;
    cells = std::max(cells, 1);
    const int columns = cells + 1;
    for (int row = 0; row <= cells; ++row)
        for (int col = 0; col <= cells; ++col) {
            const float u = static_cast<float>(col) / cells, v = static_cast<float>(row) / cells;
            // Row 0 is the far edge (+z), the texture's top.
            Add(mesh, {(u - 0.5f) * size.x, 0.0f, (0.5f - v) * size.y}, {0, 1, 0}, {u, v});
        }
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col) {
            const uint32_t a = row * columns + col, b = a + 1, c = a + columns + 1, d = a + columns;
            Quad(mesh, a, b, c, d);
        }
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments) {
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 2, 2);
    std::vector<Vec3> profile;
    std::vector<Vec2> normals;
    for (int r = 0; r <= rings; ++r) {
        const float polar = Maths::Pi * r / rings;
        const float ring = (r == 0 || r == rings) ? 0.0f : std::sin(polar);
        profile.push_back({radius * ring, radius * std::cos(polar), static_cast<float>(r) / rings});
        normals.push_back({ring, std::cos(polar)});
    }
    Mesh mesh;
    Revolve(mesh, profile, normals, segments);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    height = std::max(height, 2.0f * radius);
    const int capRings = std::max(segments / 4, 2);
    const float half = height * 0.5f - radius; // the centre of each cap
    std::vector<Vec3> profile;
    std::vector<Vec2> normals;
    for (int cap = 0; cap < 2; ++cap)
        for (int r = 0; r <= capRings; ++r) {
            // Top cap from its pole to its equator, then the bottom cap from its equator to its pole.
            const float polar = Maths::Pi * 0.5f * (cap == 0 ? r : capRings + r) / capRings;
            const float ring = (cap == 0 && r == 0) || (cap == 1 && r == capRings) ? 0.0f : std::sin(polar);
            const float y = radius * std::cos(polar) + (cap == 0 ? half : -half);
            profile.push_back({radius * ring, y, 0.5f - y / height});
            normals.push_back({ring, std::cos(polar)});
        }
    Mesh mesh;
    Revolve(mesh, profile, normals, segments);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Mesh mesh;
    Revolve(mesh, {{radius, h, 0.0f}, {radius, -h, 1.0f}}, {{1, 0}, {1, 0}}, segments);
    Disc(mesh, radius, h, 1.0f, segments);
    Disc(mesh, radius, -h, -1.0f, segments);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans up by the slope; the tip is a ring of radius zero so each
    // triangle keeps its own direction there.
    const Vec2 slope = Vec2{height, radius}.Normalized();
    Mesh mesh;
    Revolve(mesh, {{0.0f, h, 0.0f}, {radius, -h, 1.0f}}, {slope, slope}, segments);
    Disc(mesh, radius, -h, -1.0f, segments);
    mesh.RecalculateBounds();
    return mesh;
}

Mesh Mesh::Torus(float radius, float tubeRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Mesh mesh;
    const int columns = sides + 1;
    for (int s = 0; s <= segments; ++s) {
        const float around = TwoPi * s / segments;
        const Vec3 out{std::sin(around), 0.0f, std::cos(around)};
        for (int t = 0; t <= sides; ++t) {
            // t = 0 is the tube's outer rim, going over the top first.
            const float tube = TwoPi * t / sides;
            const Vec3 normal = out * std::cos(tube) + Vec3::Up() * std::sin(tube);
            Add(mesh, out * radius + normal * tubeRadius, normal,
                {static_cast<float>(s) / segments, static_cast<float>(t) / sides});
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < sides; ++t) {
            const uint32_t a = s * columns + t, b = a + 1, c = b + columns, d = a + columns;
            Quad(mesh, a, d, c, b);
        }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace engine
