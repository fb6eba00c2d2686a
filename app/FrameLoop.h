#pragma once
// Runs the engine's frames: in a window with the GL renderer when a display is there
// (poll events, one frame, swap, sleep to the next frame), else headless at a steady
// sixtieth of a second. Draws the screenshot of --screenshot. The session records or
// replays the frames.
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

class Session;

// The program's exit status.
int RunFrames(engine::Engine& engine, const Options& options, Session& session);

} // namespace app
