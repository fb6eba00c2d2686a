#pragma once
// The OpenGL renderer: every enabled camera by depth (opaque meshes, then blended meshes
// back to front, then particles), then the UI's triangles over the whole screen of
// Input::ScreenWidth/Height pixels. A phone's GPU is spared full-screen passes: a window
// that multisamples is drawn into directly, else a multisampled framebuffer is resolved
// straight to it; when frames run over budget, the cameras are drawn at a render scale
// below one (RenderSettings tunes it) and spread over the screen under the full-size UI.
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

    // Whether Draw ends each frame in the window's own framebuffer (on by default;
    // offscreen drawing turns it off and draws into one of the renderer's own).
    void SetPresent(bool present);
    // The most samples per pixel a frame can be smoothed with here (1: none).
    int Samples() const;
    // The fraction of the screen's pixels, along each side, that the last frame's
    // cameras were drawn at.
    float RenderScale() const;
    // The last frame drawn, until the window's buffers are swapped; false before the first.
    bool ReadPixels(Screenshot& out) const;

private:
    struct State;
    explicit GLRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

} // namespace engine
