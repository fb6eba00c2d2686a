#include "app/FrameLoop.h"

#include <cstdio>
#include <string>

#include "app/Session.h"
#include "engine/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"

namespace app {

namespace {

bool Finished(const Options& options, const Session& session, int frame) {
    return (options.frames >= 0 && frame >= options.frames) || session.Ended();
}

// One frame of the engine, as the session records or replays it.
void Frame(engine::Engine& engine, Session& session, float deltaTime) {
    engine.Frame(session.BeforeFrame(deltaTime));
    session.AfterFrame();
}

int Stopped(engine::Engine& engine) {
    if (!engine.StopMessage().empty()) std::fprintf(stderr, "driftaway: %s\n", engine.StopMessage().c_str());
    return engine.ExitStatus();
}

int RunHeadless(engine::Engine& engine, const Options& options, Session& session) {
    for (int frame = 0; !Finished(options, session, frame); ++frame) {
        Frame(engine, session, engine::Engine::HeadlessFrame);
        if (engine.StopRequested()) return session.Finish(engine.scene(), Stopped(engine));
    }
    return session.Finish(engine.scene(), 0);
}

} // namespace

int RunFrames(std::unique_ptr<engine::Engine> owned, const Options& options, std::unique_ptr<Session> ownSession) {
    engine::Engine& engine = *owned;
    Session& session = *ownSession;
    if (options.headless) return RunHeadless(engine, options, session);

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
        return RunHeadless(engine, options, session);
    }
    auto created = engine::GLRenderer::Create(&engine::Window::GetProcAddress, error);
    if (!created) {
        std::fprintf(stderr, "driftaway: cannot draw: %s\n", error.c_str());
        return 1;
    }
    engine::GLRenderer& renderer = *created;
    engine.SetRenderer(std::move(created));

    // The game keeps what it must when a phone sends it to the background, and when
    // its window is closed.
    window.onPause = [&engine](bool paused) { engine.ApplicationPause(paused); };
    int status = 0;
    // Screenshots replay the same steady frames as a headless run, as fast as they draw.
    for (int frame = 0; !Finished(options, session, frame); ++frame) {
        if (!window.PollEvents()) {
            engine.ApplicationPause(true);
            break;
        }
        Frame(engine, session, screenshot ? engine::Engine::HeadlessFrame : window.FrameDelta());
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
    return session.Finish(engine.scene(), status);
}

} // namespace app
