#pragma once
// The --stats line: once a second of frame time, the milliseconds a frame spent in each
// of the engine's stages, averaged over that second's frames, with the scene objects and
// the rigid bodies in play at its end.
#include <cstdio>

#include "engine/Engine.h"

namespace app {

class StatsLine {
public:
    // Lines go to out; null: nowhere.
    explicit StatsLine(std::FILE* out) : out(out) {}

    // After each frame, with its wall-clock seconds (a headless frame's sixtieth).
    void AfterFrame(engine::Engine& engine, double frameSeconds);

private:
    std::FILE* out;
    engine::FrameStages sum;
    int frames = 0;
    double seconds = 0.0;
};

} // namespace app
