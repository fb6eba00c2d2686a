#pragma once
// A vertex buffer refilled for each draw (particles, the UI): vertices of floats, each
// attribute's floats side by side. Needs the renderer's context.
#include <vector>

#include "engine/render/GLFunctions.h"

namespace engine {

class StreamBuffer {
public:
    void Init();
    void Release();
    // Binds the buffer with data in it; layout holds each attribute's count of floats.
    void Fill(const std::vector<float>& data, const int* layout, int attributes);

private:
    GLuint vao = 0, vbo = 0;
};

} // namespace engine
