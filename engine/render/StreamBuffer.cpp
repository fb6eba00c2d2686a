/*
 * Owns one vertex array and one buffer, created by Init() and refilled by each Fill(), which
 * leaves both bound for the draw call that follows.
 */
#include "engine/render/StreamBuffer.h"

#include <cstdint>

namespace engine {

void StreamBuffer::Init() {
    gl::GenVertexArrays(1, &vao);
    gl::GenBuffers(1, &vbo);
}

void StreamBuffer::Release() {
    gl::DeleteVertexArrays(1, &vao);
    gl::DeleteBuffers(1, &vbo);
    vao = vbo = 0;
}

void StreamBuffer::Fill(const std::vector<float>& data, const int* layout, int attributes) {
    gl::BindVertexArray(vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    int stride = 0;
    // A layout of {2, 2, 4} makes a stride of 8 floats, 32 bytes, with the attributes starting at
    // bytes 0, 8 and 16.
    for (int i = 0; i < attributes; ++i) stride += layout[i];
    int offset = 0;
    for (int i = 0; i < attributes; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, layout[i], GL_FLOAT, GL_FALSE, stride * sizeof(float),
                                reinterpret_cast<void*>(static_cast<uintptr_t>(offset * sizeof(float))));
        offset += layout[i];
    }
}

} // namespace engine
