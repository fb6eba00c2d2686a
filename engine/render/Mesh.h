#pragma once
// Triangles on the CPU side, and the procedural shapes the game composes its objects
// from. Every shape is centred on its local origin; round shapes are built around the
// y axis. A triangle (a, b, c) faces where Cross(b - a, c - a) points, which is the
// outside of the shape.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit length
    Vec2 uv;     // (0, 0) is the texture's top-left
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // three a triangle
    Bounds bounds;                 // of the vertices, in the mesh's own space

    void RecalculateBounds();

    // Sizes are world units before the object's scale. Too few segments are raised to
    // the least that still makes the shape.
    static Mesh Box(Vec3 size);
    // In the xz plane, facing +y, cut into cells x cells squares (for waves).
    static Mesh Plane(Vec2 size, int cells);
    static Mesh Sphere(float radius, int segments);
    // height is the whole length, caps included; it is at least 2 * radius.
    static Mesh Capsule(float radius, float height, int segments);
    static Mesh Cylinder(float radius, float height, int segments);
    // The tip at +height/2, the base at -height/2.
    static Mesh Cone(float radius, float height, int segments);
    // A ring in the xz plane: radius to the tube's centre line, tubeRadius of the tube.
    static Mesh Torus(float radius, float tubeRadius, int segments, int sides);
};

} // namespace engine
