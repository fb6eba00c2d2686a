#pragma once
// The UI's pass: the canvases' triangles over the whole screen, blended; and, with the
// same program, a texture spread over a whole target (the scene drawn below the full
// render scale). Needs the renderer's context.
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/GLFunctions.h"

namespace engine {

class GpuCache;
class Scene;
class StreamBuffer;

class UIPass {
public:
    // program: the UI's shaders, linked; the renderer owns it.
    void Init(GLuint program);
    void Draw(Scene& scene, int width, int height, GpuCache& cache, StreamBuffer& stream);
    void DrawImage(GLuint texture, int width, int height, StreamBuffer& stream);

private:
    GLuint program = 0;
    GLint screen = -1, textureUnit = -1, alphaOnly = -1;
    DrawList2D list;
    std::vector<float> vertices;
};

} // namespace engine
