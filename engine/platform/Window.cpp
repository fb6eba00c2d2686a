#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>

#include "engine/platform/web/WebCanvas.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {
// Under the leak checker only: the GL driver would be unloaded when the display closes,
// and the leaks it keeps for the life of the process could then no longer be told
// apart by module (tests/lsan.supp names the driver's). Every library loaded by now
// stays until the process ends.
void KeepLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(found)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

#if defined(__EMSCRIPTEN__)
// The page hidden or shown, told as it happens: SDL's own events for it wait in its queue
// for the next frame, which a hidden page does not draw, so the game would hear of it
// only once back.
EM_BOOL PageVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* window) {
    static_cast<Window*>(window)->SetBackground(event->hidden);
    return EM_FALSE;
}
#endif
} // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings, std::string& error, bool allowOffscreen) {
    Close();
    if (TryOpen(settings, error, allowOffscreen)) return true;
    if (!allowOffscreen) return false;
    // No display: SDL's offscreen driver still gives a context to draw a screenshot in.
    const std::string first = error;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool ok = TryOpen(settings, error, true);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    if (!ok) error = first + "; offscreen: " + error;
    return ok;
}

bool Window::TryOpen(const WindowSettings& settings, std::string& error, bool allowOffscreen) {
    // Touches stay touches and the mouse stays the mouse: Input makes one finger of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return false;
    }
    videoStarted = true;
    // SDL falls back to drawing offscreen by itself when no display answers; a window
    // nobody can see is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!allowOffscreen && driver && std::string(driver) == "offscreen") {
        error = "no display to open a window on";
        Close();
        return false;
    }

    // Portrait at the asked size, scaled down (keeping its shape) when the display is smaller.
    int width = std::max(settings.width, 1), height = std::max(settings.height, 1);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min(0.95f * usable.w / width, 0.95f * usable.h / height);
        if (fit < 1.0f) {
            width = std::max(1, static_cast<int>(width * fit));
            height = std::max(1, static_cast<int>(height * fit));
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The renderer draws straight into the window's framebuffer, so it has depth, and
    // samples to smooth the edges where the platform has them (on the page: the WebGL
    // context's antialias); without them, the renderer smooths in a framebuffer of its own.
    for (const int samples : {std::max(settings.samples, 0), 0}) {
        SDL_GL_ResetAttributes();
#if defined(__EMSCRIPTEN__)
        // WebGL 2, which is OpenGL ES 3.0.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
        if (!window) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        error = std::string("no OpenGL context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        window = nullptr;
        if (samples <= 1) break;
    }
    if (!context) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    KeepLoadedLibraries();
    // Vsync when the driver has it; pacing by sleep covers the rest.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    SDL_DisableScreenSaver();
    UpdateSizes();
    lastFrame = nextFrame = 0;
    background = false;
#if defined(__EMSCRIPTEN__)
    emscripten_set_visibilitychange_callback(this, EM_FALSE, PageVisibility);
#endif
    return true;
}

void Window::Close() {
#if defined(__EMSCRIPTEN__)
    if (window) emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

uint32_t Window::Id() const { return window ? SDL_GetWindowID(window) : 0; }

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::UpdateSizes() {
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
#if defined(__EMSCRIPTEN__)
    FitCanvas(pointWidth, pointHeight, drawableWidth, drawableHeight);
#else
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
#endif
    pointWidth = std::max(pointWidth, 1);
    pointHeight = std::max(pointHeight, 1);
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    Input::SetScreenSize(drawableWidth, drawableHeight);
}

bool Window::PollEvents() {
    if (!window) return false;
    bool open = true;
    // Mouse positions come in points from the top-left; Input wants drawable pixels from
    // the bottom-left, measured at the pixel's centre.
    auto pixels = [this](float x, float y) {
        const float sx = static_cast<float>(drawableWidth) / pointWidth;
        const float sy = static_cast<float>(drawableHeight) / pointHeight;
        return Vec2{(x + 0.5f) * sx, drawableHeight - (y + 0.5f) * sy};
    };
    // Fingers come normalised to the window, 0 to 1 from the top-left.
    auto fingerPixels = [this](float x, float y) { return Vec2{x * drawableWidth, (1.0f - y) * drawableHeight}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: SetBackground(e.type == SDL_APP_WILLENTERBACKGROUND); break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != Id()) break;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: open = false; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
#if !defined(__EMSCRIPTEN__) // a page's visibility comes from the page itself
            // The focus is no matter: a window left behind another plays on.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: SetBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: SetBackground(false); break;
#endif
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMouseMove(pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::InjectMouseButton(e.type == SDL_MOUSEBUTTONDOWN,
                                     pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN: Input::InjectFingerDown(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION:
            Input::InjectFingerMove(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP: Input::InjectFingerUp(e.tfinger.fingerId, fingerPixels(e.tfinger.x, e.tfinger.y)); break;
        default: break;
        }
    }
    return open;
}

void Window::SetBackground(bool value) {
    if (value == background) return;
    background = value;
    if (background) Input::LiftAll();
    // The time spent away is no frame's time.
    if (!background) lastFrame = nextFrame = 0;
    if (onPause) onPause(background);
}

bool Window::WaitInBackground() {
    while (background) {
        if (!SDL_WaitEvent(nullptr)) return true; // the queue failed: draw on rather than hang
        if (!PollEvents()) return false;
    }
    return true;
}

void Window::Swap() {
    if (window) SDL_GL_SwapWindow(window);
}

float Window::FrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const float period = Time::targetFrameRate > 0 ? 1.0f / Time::targetFrameRate : 1.0f / 60.0f;
    const float delta = lastFrame ? static_cast<float>((now - lastFrame) / frequency) : period;
    lastFrame = now;
    return delta;
}

void Window::Pace() {
    if (Time::targetFrameRate <= 0) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(Time::targetFrameRate);
    uint64_t now = SDL_GetPerformanceCounter();
    // After a long stall, start afresh instead of hurrying to catch up.
    if (!nextFrame || now > nextFrame + period) nextFrame = now;
    nextFrame += period;
    if (nextFrame > now) {
        const uint64_t ms = (nextFrame - now) * 1000 / frequency;
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
}

} // namespace engine
