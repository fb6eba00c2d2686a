#pragma once
// Runs the engine's frames: in a window with the GL renderer when a display is there
// (poll events, one frame, swap, sleep to the next frame), else headless at a steady
// sixtieth of a second. Draws the screenshot of --screenshot. In the browser
// (web/FrameLoop.cpp) the page calls for each frame, and this returns at once.
#include <memory>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// The program's exit status. Takes the engine, which must outlive main in a page.
int RunFrames(std::unique_ptr<engine::Engine> engine, const Options& options);

} // namespace app
