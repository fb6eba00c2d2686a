#pragma once
// Which procedural mesh to draw and its sizes: the scene names shapes instead of model
// files. Equal shapes share one mesh on the GPU.
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct MeshShape {
    enum class Kind { None, Box, Sphere, Capsule, Cylinder, Cone, Torus, Plane };

    Kind kind = Kind::Box;
    Vec3 size{1.0f, 1.0f, 1.0f}; // box: its edges; plane: x and z of its sides
    float radius = 0.5f;         // sphere, capsule, cylinder, cone; torus: to the tube's centre line
    float height = 1.0f;         // capsule (caps included), cylinder, cone
    float tubeRadius = 0.2f;     // torus
    int segments = 24;           // around a round shape; a plane's cells along each side

    Mesh Build() const;
    bool operator==(const MeshShape&) const = default;
};

struct MeshShapeHash {
    size_t operator()(const MeshShape& shape) const;
};

template <> struct EnumNames<MeshShape::Kind> {
    static constexpr std::pair<MeshShape::Kind, const char*> entries[] = {
        {MeshShape::Kind::None, "None"},         {MeshShape::Kind::Box, "Box"},
        {MeshShape::Kind::Sphere, "Sphere"},     {MeshShape::Kind::Capsule, "Capsule"},
        {MeshShape::Kind::Cylinder, "Cylinder"}, {MeshShape::Kind::Cone, "Cone"},
        {MeshShape::Kind::Torus, "Torus"},       {MeshShape::Kind::Plane, "Plane"}};
};

// {"shape": "Sphere", "radius": 0.5, "segments": 16}; keys left out keep their defaults.
template <> struct FieldCodec<MeshShape> {
    static constexpr bool HoldsReferences = false;
    static void Read(MeshShape& v, const nlohmann::json& j, LoadContext& c);
    // One key of a shape, for records that hold a shape's keys among their own; false
    // when the key is not a shape's.
    static bool ReadKey(MeshShape& v, const std::string& key, const nlohmann::json& j, LoadContext& c);
};

} // namespace engine
