#include "app/FrameLoop.h"

#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"

namespace app {

namespace {

bool Finished(const Options& options, int frame) { return options.frames >= 0 && frame >= options.frames; }

int Stopped(engine::Engine& engine) {
    if (!engine.StopMessage().empty()) std::fprintf(stderr, "driftaway: %s\n", engine.StopMessage().c_str());
    return engine.ExitStatus();
}

int RunHeadless(engine::Engine& engine, const Options& options) {
    for (int frame = 0; !Finished(options, frame); ++frame) {
        engine.Frame(engine::Engine::HeadlessFrame);
        if (engine.StopRequested()) return Stopped(engine);
    }
    return 0;
}

} // namespace

int RunFrames(std::unique_ptr<engine::Engine> owned, const Options& options) {
    engine::Engine& engine = *owned;
    if (options.headless) return RunHeadless(engine, options);

    const bool screenshot = !options.screenshot.empty();
    engine::Window window;
    engine::WindowSettings settings;
    settings.hidden = screenshot; // a screenshot needs the context, not the window on the screen
    std::string error;
    if (!window.Open(settings, error, screenshot)) {
        if (screenshot) {
            std::fprintf(stderr, "driftaway: cannot draw the screenshot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "driftaway: %s; running headless\n", error.c_str());
        return RunHeadless(engine, options);
    }
    auto created = engine::GLRenderer::Create(&engine::Window::GetProcAddress, error);
    if (!created) {
        std::fprintf(stderr, "driftaway: cannot draw: %s\n", error.c_str());
        return 1;
    }
    engine::GLRenderer& renderer = *created;
    engine.SetRenderer(std::move(created));

    int status = 0;
    // Screenshots replay the same steady frames as a headless run, as fast as they draw.
    for (int frame = 0; !Finished(options, frame); ++frame) {
        if (!window.PollEvents()) break;
        engine.Frame(screenshot ? engine::Engine::HeadlessFrame : window.FrameDelta());
        if (engine.StopRequested()) {
            status = Stopped(engine);
            break;
        }
        if (screenshot && frame + 1 == options.frames) {
            engine::Screenshot shot;
            if (!renderer.ReadPixels(shot) || !shot.SavePng(options.screenshot, error)) {
                std::fprintf(stderr, "driftaway: screenshot: %s\n",
                             error.empty() ? "nothing was drawn" : error.c_str());
                status = 1;
            }
        }
        window.Swap();
        if (!screenshot) window.Pace();
    }
    // The renderer's GL objects go while the context is still there.
    engine.SetRenderer(nullptr);
    return status;
}

} // namespace app
