#pragma once
// Draws procedural meshes on its object with a list of material slots. The main mesh
// uses slot 0; each extra part has its own place on the object and names its slot, so
// one renderer can show a body of several pieces (a head, a face, a hat) whose looks a
// script swaps by slot.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class MeshRenderer : public Component {
public:
    // A piece placed on the object, relative to its transform.
    struct Part {
        MeshShape shape;
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
        int material = 0; // the slot it is drawn with
        bool operator==(const Part&) const = default;
    };

    // Scene-set.
    MeshShape mesh; // Kind::None draws only the parts
    std::vector<Part> parts;
    std::vector<Material> materials; // slots; a mesh whose slot is missing draws in plain white

    // The per-instance list: read a copy, change it, assign it back.
    const std::vector<Material>& Materials() const { return materials; }
    void SetMaterials(std::vector<Material> list) { materials = std::move(list); }
    // The slot's material, or a plain white one when the list has no such slot.
    const Material& MaterialAt(int slot) const;

    // Every piece it draws: the main mesh (if any) and the parts, each with its placement
    // relative to the object and its slot.
    struct Piece {
        const MeshShape* shape;
        Mat4 local;
        int material;
    };
    std::vector<Piece> Pieces() const;
};

template <> struct FieldCodec<MeshRenderer::Part> {
    static constexpr bool HoldsReferences = false;
    // A shape's keys plus position, rotation (Euler degrees), scale and material.
    static void Read(MeshRenderer::Part& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct Fields<MeshRenderer> { static void Declare(TypeBuilder<MeshRenderer>& type); };

} // namespace engine
