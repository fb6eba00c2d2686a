// The browser's frame loop: the page calls Frame once per display refresh; nothing
// blocks. What the frames need lives on the heap, since main returns before the first.
#include "app/FrameLoop.h"

#include <emscripten.h>

#include <cstdio>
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
#include "engine/storage/SavedFiles.h"

namespace app {

namespace {

struct PageLoop {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<Session> session;
    Options options;
    engine::Window window;
    DayWatch watch; // its lines go to the console
    int frame = 0;
    StatsLine stats{nullptr}; // --stats (?stats): its lines go to the console too
};

// Ends the program as a desktop run would end; the page's onExit hears the status.
void Finish(PageLoop& loop, int status) {
    emscripten_cancel_main_loop();
    if (!loop.engine->StopMessage().empty())
        std::fprintf(stderr, "driftaway: %s\n", loop.engine->StopMessage().c_str());
    loop.engine->SetRenderer(nullptr);
    emscripten_force_exit(loop.session->Finish(loop.engine->scene(), status));
}

// The page's one loop, for the page's own events.
PageLoop* page = nullptr;

void Frame(void* argument) {
    PageLoop& loop = *static_cast<PageLoop*>(argument);
    loop.window.PollEvents();
    // A hidden page runs no frames (the browser slows its callbacks, but need not stop them).
    if (loop.window.InBackground()) return;
    const float wall = loop.window.FrameDelta();
    const float dt = loop.session->BeforeFrame(loop.options.FrameSeconds(wall));
    for (bool away : loop.session->ReplayedBackground()) loop.engine->ApplicationPause(away);
    loop.engine->Frame(dt);
    loop.session->AfterFrame();
    loop.stats.AfterFrame(*loop.engine, engine::Time::unscaledDeltaTime);
    loop.watch.AfterFrame(*loop.engine, engine::Time::deltaTime);
    if (loop.engine->StopRequested()) return Finish(loop, loop.engine->ExitStatus());
    // The page takes down its loading text and notes the time.
    if (++loop.frame == 1) EM_ASM(if (Module['onFirstFrame']) Module['onFirstFrame'](););
    if ((loop.options.frames >= 0 && loop.frame >= loop.options.frames) || loop.session->Ended()) Finish(loop, 0);
}

} // namespace

// The page is put away (closed, reloaded, or into the browser's back-forward cache):
// it may not run again, so the game goes to the background now, as when hidden (most
// often it is hidden already, and this does nothing more).
extern "C" EMSCRIPTEN_KEEPALIVE void driftaway_pagehide() {
    if (page) page->window.SetBackground(true);
}

int RunFrames(std::unique_ptr<engine::Engine> engine, const Options& options, std::unique_ptr<Session> session) {
    // A page always has its canvas; running headless there would spin for ever.
    if (options.headless || !options.screenshot.empty() || !options.stepScreenshots.empty()) {
        std::fprintf(stderr,
                     "driftaway: a page draws into its canvas; --headless and the screenshots are for desktop\n");
        return 2;
    }
    DayWatch::Settings watching;
    watching.days = options.days;
    watching.lines = stdout;
    auto* loop = new PageLoop{std::move(engine), std::move(session), options, {}, DayWatch(watching), 0};
    if (options.stats) loop->stats = StatsLine(stdout);
    std::string error;
    engine::WindowSettings settings;
    settings.samples = engine::RenderSettings::For(loop->engine->scene()).multisamples;
    if (!loop->window.Open(settings, error)) {
        std::fprintf(stderr, "driftaway: %s\n", error.c_str());
        return 1;
    }
    auto renderer = engine::GLRenderer::Create(&engine::Window::GetProcAddress, error);
    if (!renderer) {
        std::fprintf(stderr, "driftaway: cannot draw: %s\n", error.c_str());
        return 1;
    }
    loop->engine->SetRenderer(std::move(renderer));
    // The browser holds the sound back until the first touch; the page resumes it then.
    if (!engine::Audio::Open(error)) engine::Log::Info(error + "; the game plays without sound");
    // A page sent to the background keeps what it must, as on a phone, and its saved
    // folder goes to the browser's storage as the game leaves it: the page may be ended
    // without another word.
    // The page's visibility comes through the window (hidden, shown); pagehide is told it.
    loop->window.onPause = [engine = loop->engine.get(), session = loop->session.get()](bool away) {
        session->Background(away, [engine](bool paused) { engine->ApplicationPause(paused); });
        if (away) engine::SavedFiles::Persist();
    };
    page = loop;
    EM_ASM(addEventListener(
               'pagehide', function() { Module['_driftaway_pagehide'](); }););
    // The browser paces the frames to the display; main returns into the page here.
    emscripten_set_main_loop_arg(Frame, loop, 0, 1);
    return 0;
}

} // namespace app
