#pragma once
// The GPU's copies of what the renderer draws: each mesh shape's buffers, made at its
// first draw and kept, and each texture's pixels, uploaded again when their version
// changes and deleted once nothing holds the texture. Needs the renderer's context.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Texture.h"

namespace engine {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    Bounds bounds;
};

class GpuCache {
public:
    // Makes the white texture that stands in for none.
    void Init();
    // Deletes everything; a later renderer (another context) uploads the pixels again.
    void Release();

    const GpuMesh& MeshFor(const MeshShape& shape);
    // The white texture for none, or for pixels that do not fill its size.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    void ForgetDeadTextures();

private:
    struct TrackedTexture {
        std::weak_ptr<Texture> texture;
        GLuint id;
    };

    GLuint whiteTexture = 0;
    std::unordered_map<MeshShape, GpuMesh, MeshShapeHash> meshes;
    std::vector<TrackedTexture> textures;
};

} // namespace engine
