#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels (origin at the
// bottom-left), drawn in order over the 3D view.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Scene;

struct Vertex2D {
    Vec2 position; // pixels from the bottom-left
    Vec2 uv;       // (0, 0) is the texture's top-left
    Color color;   // multiplies the texture
};

struct DrawCommand2D {
    std::shared_ptr<Texture> texture; // null: plain colour
    bool alphaOnlyTexture = false;    // a font atlas: the texture's alpha times the colour
    std::vector<Vertex2D> triangles;  // three vertices a triangle
};

struct DrawList2D {
    std::vector<DrawCommand2D> commands;
    void Clear() { commands.clear(); }
};

// Fills the list with every active canvas of the scene, in hierarchy order. Written by the UI.
void CollectUIDrawList(Scene& scene, DrawList2D& list);

} // namespace engine
