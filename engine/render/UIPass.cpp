/*
 * Draws textured, coloured triangles in the target's pixel size, through one program and one
 * vertex format. Init() looks up the uniforms both draws set, so it comes first. Draw() collects
 * the scene's UI and issues one draw call per command; DrawImage() covers the target with two
 * triangles. Both set the GL state they need and don't restore it.
 */
#include "engine/render/UIPass.h"

#include "engine/render/GpuCache.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

void UIPass::Init(GLuint uiProgram) {
    program = uiProgram;
    screen = gl::GetUniformLocation(program, "uScreen");
    textureUnit = gl::GetUniformLocation(program, "uTexture");
    alphaOnly = gl::GetUniformLocation(program, "uAlphaOnly");
}

void UIPass::Draw(Scene& scene, int width, int height, GpuCache& cache, StreamBuffer& stream) {
    list.Clear();
    CollectUIDrawList(scene, list);
    if (list.commands.empty()) return;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor of one so that it adds up as coverage: 0.5 drawn over 0
    // leaves 0.5, where the colour's factor would leave 0.25.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program);
    gl::Uniform2f(screen, static_cast<float>(width), static_cast<float>(height));
    gl::Uniform1i(textureUnit, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    // Position, uv and colour: must match the order and count of the 8 floats pushed per vertex
    // below.
    const int layout[] = {2, 2, 4};
    for (const DrawCommand2D& command : list.commands) {
        if (command.triangles.size() < 3) continue;
        vertices.clear();
        for (const Vertex2D& v : command.triangles)
            vertices.insert(vertices.end(),
                            {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b, v.color.a});
        gl::BindTexture(GL_TEXTURE_2D, cache.TextureFor(command.texture));
        gl::Uniform1i(alphaOnly, command.alphaOnlyTexture && command.texture ? 1 : 0);
        stream.Fill(vertices, layout, 3);
        // Drops vertices that make no whole triangle: 7 become 6.
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(command.triangles.size() / 3 * 3));
    }
}

// A texture over the whole target, as it is: the scene drawn at the render scale, made
// larger with linear filtering.
void UIPass::DrawImage(GLuint texture, int w, int h, StreamBuffer& stream) {
    gl::Viewport(0, 0, w, h);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::UseProgram(program);
    gl::Uniform2f(screen, static_cast<float>(w), static_cast<float>(h));
    gl::Uniform1i(textureUnit, 0);
    // The uniform keeps the value of the last UI command drawn with this program, so it has to be
    // cleared here.
    gl::Uniform1i(alphaOnly, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The target's first row is the picture's bottom.
    vertices.assign({0, 0, 0, 0, 1, 1, 1, 1, fw, 0,  1, 0, 1, 1, 1, 1, fw, fh, 1, 1, 1, 1, 1, 1,
                     0, 0, 0, 0, 1, 1, 1, 1, fw, fh, 1, 1, 1, 1, 1, 1, 0,  fh, 0, 1, 1, 1, 1, 1});
    const int layout[] = {2, 2, 4};
    stream.Fill(vertices, layout, 3);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

} // namespace engine
