#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable and high-DPI
// aware, portrait 540 x 960 by default and scaled down to fit a smaller display. It
// feeds its events into Input and paces frames at Time::targetFrameRate by sleeping.
// In the browser it is the page's canvas with an OpenGL ES 3.0 (WebGL 2) context, at
// most two pixels to a point, and the browser paces the frames.
#include <cstdint>
#include <functional>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Driftaway";
    int width = 540, height = 960; // in screen points before fitting to the display
    bool hidden = false;           // for offscreen drawing: a context without a visible window
    bool vsync = true;
    // Samples per pixel of the window's own framebuffer, which then smooths the edges
    // with no pass of its own; a platform without them gives a window without.
    int samples = 4;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason in error (no display, no OpenGL 3.3 or ES 3.0). The window's
    // framebuffer has depth, and multisamples where it can. Without a display,
    // allowOffscreen accepts SDL's offscreen driver: a context to draw in, seen by nobody.
    bool Open(const WindowSettings& settings, std::string& error, bool allowOffscreen = false);
    bool IsOpen() const { return window != nullptr; }
    void Close();

    // Hands the window's events to Input; false once the window has been asked to close.
    // Going to the background and coming back go to onPause, at once (a phone may end
    // the app soon after): a phone's will-enter-background and did-enter-foreground, a
    // desktop window minimised or hidden and shown again (not one that merely lost the
    // focus or lies behind another), a page hidden and shown (heard from the page as it
    // happens, not at the next frame, which a hidden page may never draw).
    bool PollEvents();
    std::function<void(bool paused)> onPause;
    bool InBackground() const { return background; }
    // For what the events do not carry (a page's pagehide); telling the state it is
    // already in does nothing.
    void SetBackground(bool value);
    // While in the background: sleeps until events come, handles them, and returns once
    // back in the foreground (true) or asked to close (false). Nothing is drawn meanwhile.
    bool WaitInBackground();
    void Swap();
    // Seconds of wall time since the previous call (the first call, and the first after
    // the background: one frame's time).
    float FrameDelta();
    // Sleeps until the next frame is due at the target frame rate.
    void Pace();

    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    int PointWidth() const { return pointWidth; }
    int PointHeight() const { return pointHeight; }
    uint32_t Id() const;

    // The context's entry points, for the renderer.
    static void* GetProcAddress(const char* name);

private:
    bool TryOpen(const WindowSettings& settings, std::string& error, bool allowOffscreen);
    void UpdateSizes();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    bool background = false;
    int drawableWidth = 0, drawableHeight = 0, pointWidth = 0, pointHeight = 0;
    uint64_t lastFrame = 0, nextFrame = 0;
};

} // namespace engine
