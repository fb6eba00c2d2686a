// Follows the renderer's GL calls through a frame in a hidden window: which framebuffers
// it draws into, one pass each, and which attachments it lets go of. These need a
// display (ctest runs under xvfb-run) or an offscreen context; without either they skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// One pass: the framebuffer drawn or copied into, and the largest viewport set in it.
struct Pass {
    GLuint fbo;
    int width = 0, height = 0;
};

// What the GL calls of a frame did, gathered by wrappers around the loaded entry points.
struct CallLog {
    std::vector<Pass> passes;
    std::vector<std::pair<GLuint, GLenum>> invalidated;
    GLuint drawFbo = 0;
    bool used = false;
    int viewportWidth = 0, viewportHeight = 0;

    static inline CallLog* current = nullptr;
    static inline PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    static inline PFNGLCLEARPROC clear = nullptr;
    static inline PFNGLDRAWARRAYSPROC drawArrays = nullptr;
    static inline PFNGLDRAWELEMENTSPROC drawElements = nullptr;
    static inline PFNGLBLITFRAMEBUFFERPROC blit = nullptr;
    static inline PFNGLVIEWPORTPROC viewport = nullptr;
    static inline PFNGLINVALIDATEFRAMEBUFFERPROC invalidate = nullptr;

    void Use() {
        if (!used) passes.push_back({drawFbo});
        used = true;
        Pass& pass = passes.back();
        pass.width = std::max(pass.width, viewportWidth);
        pass.height = std::max(pass.height, viewportHeight);
    }

    // Points the renderer's entry points at the wrappers; Restore puts them back.
    void Install() {
        current = this;
        GLint fbo = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
        drawFbo = static_cast<GLuint>(fbo);
        bind = gl::BindFramebuffer;
        clear = gl::Clear;
        drawArrays = gl::DrawArrays;
        drawElements = gl::DrawElements;
        blit = gl::BlitFramebuffer;
        viewport = gl::Viewport;
        invalidate = gl::InvalidateFramebuffer;
        gl::BindFramebuffer = [](GLenum target, GLuint fbo) {
            if ((target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER) && fbo != current->drawFbo) {
                current->drawFbo = fbo;
                current->used = false;
            }
            bind(target, fbo);
        };
        gl::Clear = [](GLbitfield mask) {
            current->Use();
            clear(mask);
        };
        gl::DrawArrays = [](GLenum mode, GLint first, GLsizei count) {
            current->Use();
            drawArrays(mode, first, count);
        };
        gl::DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
            current->Use();
            drawElements(mode, count, type, indices);
        };
        gl::BlitFramebuffer = [](GLint x0, GLint y0, GLint x1, GLint y1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                                 GLbitfield mask, GLenum filter) {
            current->viewportWidth = dx1 - dx0;
            current->viewportHeight = dy1 - dy0;
            current->Use();
            blit(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
        };
        gl::Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) {
            current->viewportWidth = w;
            current->viewportHeight = h;
            if (current->used) current->Use();
            viewport(x, y, w, h);
        };
        if (invalidate)
            gl::InvalidateFramebuffer = [](GLenum target, GLsizei count, const GLenum* attachments) {
                GLint fbo = 0;
                gl::GetIntegerv(
                    target == GL_READ_FRAMEBUFFER ? GL_READ_FRAMEBUFFER_BINDING : GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
                for (GLsizei i = 0; i < count; ++i)
                    current->invalidated.push_back({static_cast<GLuint>(fbo), attachments[i]});
                invalidate(target, count, attachments);
            };
    }
    static void Restore() {
        if (!current) return;
        gl::BindFramebuffer = bind;
        gl::Clear = clear;
        gl::DrawArrays = drawArrays;
        gl::DrawElements = drawElements;
        gl::BlitFramebuffer = blit;
        gl::Viewport = viewport;
        gl::InvalidateFramebuffer = invalidate;
        current = nullptr;
    }
    bool Invalidated(GLuint fbo, GLenum attachment) const {
        return std::find(invalidated.begin(), invalidated.end(), std::make_pair(fbo, attachment)) != invalidated.end();
    }
};

class FramePassTest : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() {
        window = std::make_unique<Window>();
        WindowSettings settings;
        settings.hidden = true;
        settings.width = 120;
        settings.height = 200;
        if (!window->Open(settings, openError, true)) window.reset();
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        if (!window) GTEST_SKIP() << "no display: " << openError;
        width = window->DrawableWidth();
        height = window->DrawableHeight();
        Input::SetScreenSize(width, height);
        std::string error;
        renderer = GLRenderer::Create(&Window::GetProcAddress, error);
        ASSERT_TRUE(renderer) << error;
        renderer->SetPresent(GetParam());
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::GetIntegerv(GL_SAMPLES, &windowSamples);
        Time::targetFrameRate = 60;

        SceneObject& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 0.0f, -5.0f});
        eye.AddComponent<Camera>().backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
        MeshRenderer& box = scene.CreateObject("Box").AddComponent<MeshRenderer>();
        box.mesh.kind = MeshShape::Kind::Box;
        Material red;
        red.color = {1.0f, 0.0f, 0.0f, 1.0f};
        red.lit = false;
        box.materials = {red};
        box.transform().SetPosition({0.8f, 0.6f, 0.0f}); // right of and above the centre
        // A green panel whose left edge lies on an odd pixel: drawn at half the pixels and
        // spread out, that edge would blur.
        Canvas& canvas = scene.CreateObject("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        canvas.scaleFactor = 1.0f;
        SceneObject& panel = scene.CreateObject("Panel", &canvas.transform());
        UIRect& rect = panel.AddComponent<UIRect>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({PanelLeft, 11.0f});
        rect.SetSizeDelta({40.0f, 40.0f});
        panel.AddComponent<Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
        settings = &scene.CreateObject("Settings").AddComponent<RenderSettings>();
    }
    void TearDown() override {
        CallLog::Restore();
        renderer.reset();
        Time::unscaledDeltaTime = 0.0f;
        Input::SetScreenSize(540, 960);
    }

    // Draws one frame that took the given wall time, and reads it back.
    CallLog Frame(float seconds, Screenshot& shot) {
        Time::unscaledDeltaTime = seconds;
        CallLog log;
        log.Install();
        renderer->Draw(scene);
        CallLog::Restore();
        EXPECT_TRUE(renderer->ReadPixels(shot));
        return log;
    }

    // The colour at a pixel from the bottom-left.
    static std::array<int, 3> At(const Screenshot& shot, int x, int y) {
        const uint8_t* p = &shot.rgba[(static_cast<size_t>(shot.height - 1 - y) * shot.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool Near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 3) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }

    static constexpr float PanelLeft = 41.0f;
    static constexpr std::array<int, 3> Sky{51, 102, 204}, Red{255, 0, 0}, Green{0, 255, 0};
    static inline std::unique_ptr<Window> window;
    static inline std::string openError;
    std::unique_ptr<GLRenderer> renderer;
    Engine engine;
    Scene& scene = engine.scene();
    RenderSettings* settings = nullptr;
    int width = 0, height = 0;
    GLint windowSamples = 0;
};

// A frame ends in the window, or in the renderer's own stand-in for it.
bool EndsOnTheScreen(const CallLog& log, bool present) { return (log.passes.back().fbo == 0) == present; }

} // namespace

// At the full scale: one pass straight into a window that multisamples; else the
// multisampled frame and its one resolve straight to the screen. Nothing of a pass
// that is not read again stays.
TEST_P(FramePassTest, AFrameAtTheFullScaleTakesTheFewestPasses) {
    const bool present = GetParam();
    Screenshot shot;
    const CallLog log = Frame(1.0f / 60.0f, shot);
    EXPECT_EQ(renderer->RenderScale(), 1.0f);
    const bool smoothWindow = present && windowSamples > 1;
    ASSERT_EQ(log.passes.size(), smoothWindow ? 1u : 2u);
    EXPECT_TRUE(EndsOnTheScreen(log, present));
    for (const Pass& pass : log.passes) {
        EXPECT_EQ(pass.width, width);
        EXPECT_EQ(pass.height, height);
    }
    if (!smoothWindow) {
        EXPECT_NE(log.passes[0].fbo, 0u);
        EXPECT_TRUE(renderer->Samples() < 2 || log.passes[0].fbo != log.passes[1].fbo);
    }
    if (!gl::InvalidateFramebuffer) GTEST_SKIP() << "this context cannot invalidate";
    EXPECT_TRUE(!present || log.Invalidated(0, GL_DEPTH)) << "the window's depth";
    if (!smoothWindow) {
        EXPECT_TRUE(log.Invalidated(log.passes[0].fbo, GL_DEPTH_STENCIL_ATTACHMENT));
        EXPECT_TRUE(log.Invalidated(log.passes[0].fbo, GL_COLOR_ATTACHMENT0)) << "resolved, not read again";
    }

    EXPECT_TRUE(Near(At(shot, 2, 2), Sky));
    EXPECT_TRUE(Near(At(shot, width * 3 / 4, height * 62 / 100), Red)) << "the box";
    EXPECT_TRUE(Near(At(shot, width / 4, height * 62 / 100), Sky));
    EXPECT_TRUE(Near(At(shot, width * 3 / 4, height * 38 / 100), Sky));
}

// Frames over budget: the cameras go into a target of half the pixels along each side,
// and the screen's pass spreads it out under the UI drawn at every pixel. Frames within
// budget again bring the full scale and the fewest passes back.
TEST_P(FramePassTest, SlowFramesDrawTheSceneAtFewerPixelsUnderAFullSizeUI) {
    const bool present = GetParam();
    settings->renderScaleMin = 0.5f;
    settings->renderScaleStep = 0.5f;
    settings->renderScaleWindow = 1;
    settings->renderScaleUpWindows = 2;
    Screenshot shot;
    const CallLog log = Frame(3.0f / 60.0f, shot);
    ASSERT_EQ(renderer->RenderScale(), 0.5f);
    const bool resolve = renderer->Samples() > 1;
    ASSERT_EQ(log.passes.size(), resolve ? 3u : 2u);
    EXPECT_EQ(log.passes[0].width, (width + 1) / 2);
    EXPECT_EQ(log.passes[0].height, (height + 1) / 2);
    EXPECT_TRUE(EndsOnTheScreen(log, present));
    EXPECT_EQ(log.passes.back().width, width);
    EXPECT_EQ(log.passes.back().height, height);
    if (gl::InvalidateFramebuffer) {
        EXPECT_TRUE(log.Invalidated(log.passes[0].fbo, GL_DEPTH_STENCIL_ATTACHMENT));
        EXPECT_TRUE(!resolve || log.Invalidated(log.passes[0].fbo, GL_COLOR_ATTACHMENT0));
        EXPECT_TRUE(!present || log.Invalidated(0, GL_DEPTH));
    }

    EXPECT_TRUE(Near(At(shot, width * 3 / 4, height * 62 / 100), Red)) << "the box where it was";
    EXPECT_TRUE(Near(At(shot, width * 3 / 4, height * 38 / 100), Sky)) << "where it would show upside down";
    EXPECT_TRUE(Near(At(shot, width / 4, height * 62 / 100), Sky)) << "where it would show mirrored";
    EXPECT_TRUE(Near(At(shot, 2, 2), Sky));
    const int left = static_cast<int>(PanelLeft);
    EXPECT_TRUE(Near(At(shot, left, 30), Green)) << "the panel's first column";
    EXPECT_TRUE(Near(At(shot, left - 1, 30), Sky)) << "just left of the panel";

    Frame(1.0f / 60.0f, shot);
    EXPECT_EQ(renderer->RenderScale(), 0.5f) << "one window within budget is not yet enough";
    Frame(1.0f / 60.0f, shot);
    EXPECT_EQ(renderer->RenderScale(), 1.0f);
    const CallLog back = Frame(1.0f / 60.0f, shot);
    EXPECT_EQ(back.passes.size(), present && windowSamples > 1 ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(WindowAndOffscreen, FramePassTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "IntoTheWindow" : "Offscreen";
                         });
