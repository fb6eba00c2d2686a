/*
 * Describes a procedural shape by value: builds its triangles, hashes it for use as a map key and
 * reads it from JSON. ReadKey takes one key at a time so that a larger object can mix a shape's
 * keys with its own, while Read handles an object that is nothing but a shape.
 */
#include "engine/render/MeshShape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace engine {

Mesh MeshShape::Build() const {
    switch (kind) {
    case Kind::None: return {};
    case Kind::Box: return Mesh::Box(size);
    case Kind::Sphere: return Mesh::Sphere(radius, segments);
    case Kind::Capsule: return Mesh::Capsule(radius, height, segments);
    case Kind::Cylinder: return Mesh::Cylinder(radius, height, segments);
    case Kind::Cone: return Mesh::Cone(radius, height, segments);
    // The tube gets half as many sides as the ring has segments, but at least 3: 24 segments give
    // 12 sides, 4 give 3.
    case Kind::Torus: return Mesh::Torus(radius, tubeRadius, segments, std::max(segments / 2, 3));
    // Here segments is the number of cells along each side, so 10 makes 100 squares; size.y is
    // ignored.
    case Kind::Plane: return Mesh::Plane({size.x, size.z}, segments);
    }
    // Reached only if kind holds none of the values above; the mesh is then empty, as for None.
    return {};
}

// Sizes the kind does not use are mixed in too, so two spheres that differ only in size will
// generally hash apart. Each step depends on the hash so far, which makes the order of the fields
// count.
size_t MeshShapeHash::operator()(const MeshShape& s) const {
    size_t h = std::hash<int>()(static_cast<int>(s.kind));
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : {s.size.x, s.size.y, s.size.z, s.radius, s.height, s.tubeRadius}) mix(std::hash<float>()(f));
    mix(std::hash<int>()(s.segments));
    return h;
}

// False means the key is not a shape's and v is untouched, leaving the caller to try it or report
// it.
bool FieldCodec<MeshShape>::ReadKey(MeshShape& v, const std::string& key, const nlohmann::json& j, LoadContext& c) {
    if (key == "shape")
        FieldCodec<MeshShape::Kind>::Read(v.kind, j, c);
    else if (key == "size")
        FieldCodec<Vec3>::Read(v.size, j, c);
    else if (key == "radius")
        FieldCodec<float>::Read(v.radius, j, c);
    else if (key == "height")
        FieldCodec<float>::Read(v.height, j, c);
    else if (key == "tubeRadius")
        FieldCodec<float>::Read(v.tubeRadius, j, c);
    else if (key == "segments")
        FieldCodec<int>::Read(v.segments, j, c);
    else
        return false;
    if ((key == "radius" && v.radius < 0.0f) || (key == "height" && v.height < 0.0f) ||
        (key == "tubeRadius" && v.tubeRadius < 0.0f))
        c.Fail("a size cannot be negative");
    // One is allowed because a plane can be a single square; round shapes raise it to 3
    // themselves. The upper limit bounds the mesh: a sphere of 256 segments has 129 rows of 257
    // vertices, 33153 in all.
    if (key == "segments" && (v.segments < 1 || v.segments > 256)) c.Fail("segments must be from 1 to 256");
    return true;
}

void FieldCodec<MeshShape>::Read(MeshShape& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object()) detail::WrongKind(c, "a shape ({\"shape\": \"Box\", \"size\": [1, 1, 1]})", j);
    const std::string key = c.where.key;
    v = {};
    for (const auto& [name, value] : j.items()) {
        c.where.key = key + "." + name;
        if (!ReadKey(v, name, value, c))
            c.Fail("unknown key (a shape has shape, size, radius, height, tubeRadius, segments)");
    }
    c.where.key = key;
}

} // namespace engine
