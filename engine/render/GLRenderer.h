#pragma once
// The OpenGL renderer: every enabled camera by depth (opaque meshes, then blended meshes
// back to front, then particles), then the UI's triangles over the whole screen. It
// draws into a multisampled framebuffer of the screen's size (Input::ScreenWidth/Height)
// and copies the result to the window, so a frame can also be read back for a screenshot.
// Needs a current context; makes GL calls only from the thread that made it.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    // Finds a GL entry point by its full name ("glClear"), as the window's loader does.
    using ProcLoader = void* (*)(const char* name);

    // Null, with the reason in error, when the context lacks an entry point or a shader
    // does not compile.
    static std::unique_ptr<GLRenderer> Create(ProcLoader loader, std::string& error);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void Draw(Scene& scene) override;

    // Whether Draw copies each frame to the window's own framebuffer (on by default;
    // offscreen drawing turns it off).
    void SetPresent(bool present);
    // Samples per pixel of the framebuffer drawn into (1 when multisampling is not available).
    int Samples() const;
    // The last frame drawn; false before the first.
    bool ReadPixels(Screenshot& out) const;

private:
    struct State;
    explicit GLRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

} // namespace engine
