#include "app/FrameLoop.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DayWatch.h"
#include "app/Session.h"
#include "app/StatsLine.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/PauseManager.h"

namespace app {

namespace {

bool Finished(const Options& options, const Session& session, int frame) {
    return (options.frames >= 0 && frame >= options.frames) || session.Ended();
}

// One frame of the engine, as the session records or replays it.
void Frame(engine::Engine& engine, Session& session, float deltaTime) {
    const float dt = session.BeforeFrame(deltaTime);
    for (bool away : session.ReplayedBackground()) engine.ApplicationPause(away);
    engine.Frame(dt);
    session.AfterFrame();
}

int Stopped(engine::Engine& engine) {
    if (!engine.StopMessage().empty()) std::fprintf(stderr, "driftaway: %s\n", engine.StopMessage().c_str());
    return engine.ExitStatus();
}

// A person watching a window sees the progress; a headless run says it.
DayWatch::Settings WatchSettings(const Options& options, bool headless) {
    DayWatch::Settings settings;
    settings.days = options.days;
    settings.lines = headless ? stdout : nullptr;
    return settings;
}

int RunHeadless(engine::Engine& engine, const Options& options, Session& session) {
    DayWatch watch(WatchSettings(options, true));
    StatsLine stats(options.stats ? stdout : nullptr);
    for (int frame = 0; !Finished(options, session, frame); ++frame) {
        Frame(engine, session, options.FrameSeconds(engine::Engine::HeadlessFrame));
        stats.AfterFrame(engine, engine::Time::unscaledDeltaTime);
        watch.AfterFrame(engine, engine::Time::deltaTime);
        if (engine.StopRequested()) return session.Finish(engine.scene(), Stopped(engine));
    }
    return session.Finish(engine.scene(), 0);
}

bool SaveScreenshot(engine::GLRenderer& renderer, const std::string& file) {
    engine::Screenshot shot;
    std::string error;
    if (renderer.ReadPixels(shot) && shot.SavePng(file, error)) return true;
    std::fprintf(stderr, "driftaway: screenshot: %s\n", error.empty() ? "nothing was drawn" : error.c_str());
    return false;
}

// "03-day1-step2.png": the order of the shot, then where the day was.
std::string StepScreenshotFile(const Options& options, int shot, const DayWatch& watch) {
    char name[64];
    std::snprintf(name, sizeof name, "%02d-day%d-step%d.png", shot, watch.Day(), watch.Step());
    return (std::filesystem::path(options.stepScreenshots) / name).string();
}

} // namespace

int RunFrames(std::unique_ptr<engine::Engine> owned, const Options& options, std::unique_ptr<Session> ownSession) {
    engine::Engine& engine = *owned;
    Session& session = *ownSession;
    if (options.headless) return RunHeadless(engine, options, session);

    if (!options.stepScreenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.stepScreenshots, ec);
        if (!std::filesystem::is_directory(options.stepScreenshots, ec)) {
            std::fprintf(stderr, "driftaway: --step-screenshots %s: cannot make the folder\n",
                         options.stepScreenshots.c_str());
            return 1;
        }
    }
    const bool screenshot = !options.screenshot.empty() || !options.stepScreenshots.empty();
    engine::Window window;
    engine::WindowSettings settings;
    settings.hidden = screenshot; // a screenshot needs the context, not the window on the screen
    settings.samples = engine::RenderSettings::For(engine.scene()).multisamples;
    std::string error;
    if (!window.Open(settings, error, screenshot)) {
        if (screenshot) {
            std::fprintf(stderr, "driftaway: cannot draw the screenshot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "driftaway: %s; running headless\n", error.c_str());
        // Nobody is at a screen that is not there (a replay still plays as it was recorded).
        if (options.replay.empty()) game::PauseManager::SetPlayerAtScreen(false);
        return RunHeadless(engine, options, session);
    }
    std::unique_ptr<engine::GLRenderer> created = engine::GLRenderer::Create(&engine::Window::GetProcAddress, error);
    if (!created) {
        std::fprintf(stderr, "driftaway: cannot draw: %s\n", error.c_str());
        return 1;
    }
    engine::GLRenderer& renderer = *created;
    // Step screenshots alone draw only the frames they keep, so a run of whole days goes
    // as fast as a headless one.
    const bool drawEachFrame = options.stepScreenshots.empty() || !options.screenshot.empty();
    std::unique_ptr<engine::GLRenderer> ownRenderer;
    if (drawEachFrame)
        engine.SetRenderer(std::move(created));
    else
        ownRenderer = std::move(created);

    // Sound only for a window someone watches: screenshots, like headless runs, are silent.
    if (!screenshot) {
        std::string why;
        if (!engine::Audio::Open(why)) engine::Log::Info(why + "; the game plays without sound");
    }
    // The game keeps what it must when a phone sends it to the background, and when
    // its window is closed.
    window.onPause = [&engine, &session](bool away) {
        session.Background(away, [&engine](bool paused) { engine.ApplicationPause(paused); });
    };
    DayWatch watch(WatchSettings(options, false));
    StatsLine stats(options.stats ? stdout : nullptr);
    int status = 0;
    int shots = 0;
    // Screenshots replay the same steady frames as a headless run, as fast as they draw.
    for (int frame = 0; !Finished(options, session, frame); ++frame) {
        // In the background the loop sleeps on the window's events: no frames, no CPU.
        if (!window.PollEvents() || !window.WaitInBackground()) {
            engine.ApplicationPause(true);
            break;
        }
        const float wall = window.FrameDelta();
        Frame(engine, session, options.FrameSeconds(screenshot ? engine::Engine::HeadlessFrame : wall));
        stats.AfterFrame(engine, engine::Time::unscaledDeltaTime);
        const bool advanced = watch.AfterFrame(engine, engine::Time::deltaTime);
        if (advanced && !options.stepScreenshots.empty() && !engine.StopRequested()) {
            if (!drawEachFrame) renderer.Draw(engine.scene());
            if (!SaveScreenshot(renderer, StepScreenshotFile(options, ++shots, watch))) {
                status = 1;
                break;
            }
        }
        if (engine.StopRequested()) {
            status = Stopped(engine);
            break;
        }
        if (!options.screenshot.empty() && frame + 1 == options.frames) {
            if (!SaveScreenshot(renderer, options.screenshot)) status = 1;
        }
        if (drawEachFrame) window.Swap();
        if (!screenshot) window.Pace();
    }
    engine::Audio::Close();
    // The renderer's GL objects go while the context is still there.
    engine.SetRenderer(nullptr);
    ownRenderer.reset();
    return session.Finish(engine.scene(), status);
}

} // namespace app
