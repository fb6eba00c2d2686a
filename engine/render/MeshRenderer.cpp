/*
 * Lists what a mesh component draws and reads its parts from JSON. Pieces gives each shape a slot
 * number without checking it against the list; MaterialAt then turns any number, in range or not,
 * into a material.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

const Material& MeshRenderer::MaterialAt(int slot) const {
    // Static, so the reference returned for a missing slot stays valid after the call.
    static const Material plain;
    return slot >= 0 && slot < static_cast<int>(materials.size()) ? materials[slot] : plain;
}

// Each piece points at a shape inside this component, so the result must not be used after parts
// is changed or the component is gone.
std::vector<MeshRenderer::Piece> MeshRenderer::Pieces() const {
    std::vector<Piece> pieces;
    pieces.reserve(parts.size() + 1);
    if (mesh.kind != MeshShape::Kind::None) pieces.push_back({&mesh, Mat4::Identity(), 0});
    for (const Part& part : parts)
        if (part.shape.kind != MeshShape::Kind::None)
            pieces.push_back({&part.shape, Mat4::TRS(part.position, part.rotation, part.scale), part.material});
    return pieces;
}

// Placement keys are handled here and the rest offered to the shape's ReadKey, so a part's shape
// is written flat among its own keys; a key that neither knows is reported.
void FieldCodec<MeshRenderer::Part>::Read(MeshRenderer::Part& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object()) detail::WrongKind(c, "a part ({\"shape\": \"Sphere\", \"position\": [0, 1, 0], ...})", j);
    const std::string key = c.where.key;
    v = {};
    for (const auto& [name, value] : j.items()) {
        c.where.key = key + "." + name;
        if (name == "position")
            FieldCodec<Vec3>::Read(v.position, value, c);
        else if (name == "rotation")
            FieldCodec<Quat>::Read(v.rotation, value, c);
        else if (name == "scale")
            FieldCodec<Vec3>::Read(v.scale, value, c);
        else if (name == "material") {
            FieldCodec<int>::Read(v.material, value, c);
            // Only the lower bound is checked, as the part is read without sight of the materials
            // list; a slot past its end draws plain.
            if (v.material < 0) c.Fail("a material slot cannot be negative");
        } else if (!FieldCodec<MeshShape>::ReadKey(v.shape, name, value, c))
            c.Fail("unknown key (a part has shape, size, radius, height, tubeRadius, segments, position, "
                   "rotation, scale, material)");
    }
    c.where.key = key;
}

void Fields<MeshRenderer>::Declare(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("parts", &MeshRenderer::parts)
        .Field("materials", &MeshRenderer::materials);
}

} // namespace engine
