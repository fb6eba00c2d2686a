/*
 * Checks the generated meshes against figures worked out by hand. Cases builds one mesh per shape
 * with its expected counts, volume and box, and most of the tests run over that table: index
 * range, bounds, winding, normals, shared edges and enclosed volume. The last tests cover the
 * texture coordinates of the plane and how a MeshShape builds, compares and hashes. Tests that
 * need a solid skip the open plane through its closed flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

using namespace engine;

namespace {

constexpr float Pi = Maths::Pi;

struct ShapeCase {
    std::string name;
    Mesh mesh;
    size_t vertices, indices;
    float volume;      // of the solid the shape stands for; 0 for the open plane
    float volumeSlack; // the relative shortfall of a faceted surface
    Vec3 extents;      // half the size of its box
    bool closed;
};

// Builds every mesh anew on each call, so no test can affect the table of another.
std::vector<ShapeCase> Cases() {
    // A box has 6 faces of 4 vertices and 2 triangles: 24 and 36. Round shapes repeat the first
    // column at the seam, so 16 segments take 17 vertices a ring. The sphere has 9 rings and 8
    // bands. The 6 inner bands have two triangles a segment and the 2 at the poles one, which
    // makes 14 * 16 * 3 = 672 indices. The capsule's height includes its caps, so its straight
    // part is 3 - 2 * 0.5 = 2 long.
    return {
        {"Box", Mesh::Box({2.0f, 4.0f, 6.0f}), 24, 36, 48.0f, 1e-4f, {1.0f, 2.0f, 3.0f}, true},
        {"Sphere",
         Mesh::Sphere(1.5f, 16),
         9 * 17,
         6 * 16 * 7,
         4.0f / 3.0f * Pi * 1.5f * 1.5f * 1.5f,
         0.08f,
         {1.5f, 1.5f, 1.5f},
         true},
        // 8 segments: caps of two rings each, rows 2 * 3 of 9 vertices.
        {"Capsule",
         Mesh::Capsule(0.5f, 3.0f, 8),
         6 * 9,
         12 * 8 * 2,
         Pi * 0.25f * 2.0f + 4.0f / 3.0f * Pi * 0.125f,
         0.2f,
         {0.5f, 1.5f, 0.5f},
         true},
        {"Cylinder",
         Mesh::Cylinder(1.0f, 2.0f, 32),
         2 * 33 + 2 * 34,
         12 * 32,
         Pi * 2.0f,
         0.01f,
         {1.0f, 1.0f, 1.0f},
         true},
        {"Cone", Mesh::Cone(1.0f, 3.0f, 32), 2 * 33 + 34, 6 * 32, Pi * 3.0f / 3.0f, 0.01f, {1.0f, 1.5f, 1.0f}, true},
        {"Torus",
         Mesh::Torus(2.0f, 0.5f, 32, 16),
         33 * 17,
         6 * 32 * 16,
         2.0f * Pi * Pi * 2.0f * 0.25f,
         0.05f,
         {2.5f, 0.5f, 2.5f},
         true},
        {"Plane", Mesh::Plane({4.0f, 2.0f}, 3), 16, 54, 0.0f, 0.0f, {2.0f, 0.0f, 1.0f}, false},
    };
}

Vec3 P(const Mesh& m, uint32_t i) { return m.vertices[i].position; }

TEST(MeshTest, ShapesHaveTheirVertexAndIndexCounts) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertices.size(), c.vertices);
        EXPECT_EQ(c.mesh.indices.size(), c.indices);
        // An ASSERT, because one index out of range already makes the mesh unusable.
        for (uint32_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.vertices.size());
    }
}

TEST(MeshTest, BoundsAreCentredAndSizedByTheShape) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Vec3::Approximately(c.mesh.bounds.center, Vec3::Zero(), 1e-4f));
        EXPECT_TRUE(Vec3::Approximately(c.mesh.bounds.extents, c.extents, 1e-3f))
            << c.mesh.bounds.extents.x << " " << c.mesh.bounds.extents.y << " " << c.mesh.bounds.extents.z;
    }
}

// Every triangle faces the way its vertices' normals point, and the normals are unit length.
TEST(MeshTest, TrianglesFaceAlongTheirNormals) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        for (const MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], cc = m.indices[t + 2];
            // The direction of the cross product comes from the order of the indices, so a
            // reversed triangle gives the opposite sign below.
            const Vec3 face = Vec3::Cross(P(m, b) - P(m, a), P(m, cc) - P(m, a));
            // A triangle without area has no direction, so the comparison after it would mean
            // nothing.
            ASSERT_GT(face.Length(), 1e-7f) << "degenerate triangle " << t / 3;
            // On a curved surface the three normals differ, so their sum stands for the triangle.
            const Vec3 normals = m.vertices[a].normal + m.vertices[b].normal + m.vertices[cc].normal;
            ASSERT_GT(Vec3::Dot(face, normals), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

// The normals point away from the solid: from the centre for convex shapes, from the
// tube's centre line for the torus.
TEST(MeshTest, NormalsPointOutOfTheSolid) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const MeshVertex& v : c.mesh.vertices) {
            Vec3 inside = Vec3::Zero();
            // The tube's centre line is a circle of radius 2 at y = 0. A vertex at (2.5, 0, 0)
            // gives the inside point (2, 0, 0), and the way out is +x. Measured from the origin,
            // the inner side of the ring would seem to face inwards.
            if (c.name == "Torus") inside = Vec3{v.position.x, 0.0f, v.position.z}.Normalized() * 2.0f;
            if (c.name == "Plane") {
                // The plane passes through the origin and has no inside, so its normals are
                // compared with up directly.
                ASSERT_TRUE(Vec3::Approximately(v.normal, Vec3::Up()));
                continue;
            }
            ASSERT_GT(Vec3::Dot(v.normal, v.position - inside), 0.0f)
                << v.position.x << " " << v.position.y << " " << v.position.z;
        }
    }
}

// A closed surface shares each edge between exactly two triangles (seams welded by position).
TEST(MeshTest, SolidsAreClosed) {
    for (const ShapeCase& c : Cases()) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        // Vertices along a seam or a hard edge share a position but not a normal or a texture
        // coordinate, so an index cannot identify a corner. Rounding to a ten-thousandth gives
        // equal keys: 1.5 becomes 15000.
        auto key = [&](uint32_t i) {
            const Vec3 p = P(c.mesh, i);
            return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        };
        std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
        for (size_t t = 0; t < c.mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                auto a = key(c.mesh.indices[t + e]), b = key(c.mesh.indices[t + (e + 1) % 3]);
                // The smaller key goes first, so an edge counts as the same one whichever way its
                // two triangles run along it.
                ++edges[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
            }
        // A count of 1 would be a hole, and more than 2 a surface laid over another.
        for (const auto& [edge, count] : edges) ASSERT_EQ(count, 2);
    }
}

// The signed volume that the triangles enclose is the solid's: positive only when every
// triangle faces out, right only when the sizes are.
TEST(MeshTest, EnclosedVolumeMatchesTheSolid) {
    for (const ShapeCase& c : Cases()) {
        if (!c.closed) continue;
        SCOPED_TRACE(c.name);
        double volume = 0.0;
        for (size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const Vec3 a = P(c.mesh, c.mesh.indices[t]), b = P(c.mesh, c.mesh.indices[t + 1]),
                       cc = P(c.mesh, c.mesh.indices[t + 2]);
            // Each triangle forms a tetrahedron with the origin, whose signed volume is this
            // product over 6. Parts outside the solid cancel out, leaving 2 * 4 * 6 = 48 for the
            // box.
            volume += Vec3::Dot(a, Vec3::Cross(b, cc)) / 6.0;
        }
        // Flat facets with their corners on a curved surface enclose less than the solid, so the
        // volume may fall short but not exceed it beyond rounding. The sphere's 14.14 may come out
        // as low as about 13.01.
        EXPECT_LE(volume, c.volume * 1.0001);
        EXPECT_GE(volume, c.volume * (1.0 - c.volumeSlack));
    }
}

TEST(MeshTest, PlaneSpansItsSizeWithTheTextureTopAtTheFarEdge) {
    const Mesh m = Mesh::Plane({4.0f, 2.0f}, 2);
    for (const MeshVertex& v : m.vertices) {
        // Across a width of 4, x from -2 to 2 gives u from 0 to 1. Over the depth of 2, z = 1
        // gives v = 0 and z = -1 gives v = 1.
        EXPECT_NEAR(v.uv.x, v.position.x / 4.0f + 0.5f, 1e-5f);
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.z / 2.0f, 1e-5f);
    }
}

TEST(MeshTest, ShapeBuildsTheMeshItNames) {
    struct Case {
        MeshShape shape;
        size_t vertices;
    };
    // The box is left as it is, since Box is the default kind.
    MeshShape box, sphere, plane, none;
    sphere.kind = MeshShape::Kind::Sphere;
    sphere.segments = 16;
    plane.kind = MeshShape::Kind::Plane;
    plane.size = {10.0f, 0.0f, 6.0f};
    // Four segments a side need 5 * 5 = 25 vertices.
    plane.segments = 4;
    // The kind None builds a mesh without vertices, not an error.
    none.kind = MeshShape::Kind::None;
    for (const Case& c : {Case{box, 24}, Case{sphere, 9 * 17}, Case{plane, 25}, Case{none, 0}})
        EXPECT_EQ(c.shape.Build().vertices.size(), c.vertices) << EnumName(c.shape.kind);
    EXPECT_TRUE(Vec3::Approximately(plane.Build().bounds.extents, {5.0f, 0.0f, 3.0f}));
    MeshShape other = sphere;
    other.radius = 2.0f;
    EXPECT_FALSE(other == sphere);
    // Hashes may clash in general. This pair shows that the radius takes part in the hash as it
    // does in the comparison.
    EXPECT_NE(MeshShapeHash()(other), MeshShapeHash()(sphere));
}

} // namespace
