/*
 * Turns mesh shapes and pictures into GL objects on demand and hands back what a draw needs of
 * them. Init has to run before TextureFor, whose fallback is the white texture made there, and
 * Release while the context still exists. Meshes are found by the value of their shape, so equal
 * shapes share one set of buffers. A texture carries its own GL name and uploaded version, and the
 * list kept here refers to it weakly, so the cache does not keep a picture alive.
 */
#include "engine/render/GpuCache.h"

#include <cstddef>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

void GpuCache::Init() {
    const unsigned char white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &whiteTexture);
    gl::BindTexture(GL_TEXTURE_2D, whiteTexture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuCache::Release() {
    for (auto& [shape, m] : meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (TrackedTexture& t : textures) {
        gl::DeleteTextures(1, &t.id);
        // A Texture can outlive this cache. With glId back at zero, the next TextureFor makes a
        // new name instead of returning the deleted one.
        if (auto texture = t.texture.lock()) texture->glId = texture->uploadedVersion = 0;
    }
    textures.clear();
    gl::DeleteTextures(1, &whiteTexture);
    whiteTexture = 0;
}

// The reference stays good while other shapes are added, since the map does not move its elements,
// but not past Release. The vertices built on the CPU are dropped after the upload; only the index
// count and the bounds remain.
const GpuMesh& GpuCache::MeshFor(const MeshShape& shape) {
    auto it = meshes.find(shape);
    if (it != meshes.end()) return it->second;
    const Mesh cpu = shape.Build();
    GpuMesh m;
    m.count = static_cast<GLsizei>(cpu.indices.size());
    m.bounds = cpu.bounds;
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vbo);
    gl::GenBuffers(1, &m.ibo);
    // Bound before the rest because the vertex array records the index buffer and the attribute
    // layout set while it is bound.
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cpu.vertices.size() * sizeof(MeshVertex)),
                   cpu.vertices.data(), GL_STATIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cpu.indices.size() * sizeof(uint32_t)),
                   cpu.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    gl::BindVertexArray(0);
    return meshes.emplace(shape, m).first->second;
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture>& texture) {
    // TexImage2D reads width * height * 4 bytes from the pointer, so a shorter array would be read
    // past its end: a 2 x 2 picture needs exactly 16. The cast comes first so that the product is
    // not worked out in int.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() != static_cast<size_t>(texture->width) * texture->height * 4)
        return whiteTexture;
    if (texture->glId && texture->uploadedVersion == texture->version) return texture->glId;
    // A name is made and tracked once; a new version uploads into the same name, even at another
    // size.
    if (!texture->glId) {
        gl::GenTextures(1, &texture->glId);
        textures.push_back({texture, texture->glId});
    }
    gl::BindTexture(GL_TEXTURE_2D, texture->glId);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up first-at-top, so v = 0 samples the picture's top as the UI expects.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture->rgba.data());
    const GLint filter = texture->filterLinear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->uploadedVersion = texture->version;
    return texture->glId;
}

// The Texture is gone by now and its glId with it, so the name to delete comes from the copy in
// the entry.
void GpuCache::ForgetDeadTextures() {
    std::erase_if(textures, [](TrackedTexture& t) {
        if (!t.texture.expired()) return false;
        gl::DeleteTextures(1, &t.id);
        return true;
    });
}

} // namespace engine
