/*
 * Sums the engine's stage times frame by frame, prints their averages once about a second has
 * gathered, and starts again from zero.
 */
#include "app/StatsLine.h"

#include "engine/physics/PhysicsWorld.h"

namespace app {

void StatsLine::AfterFrame(engine::Engine& engine, double frameSeconds) {
    if (!out) return;
    sum += engine.LastFrameStages();
    ++frames;
    seconds += frameSeconds;
    // A little slack, so that sixty sixtieths make a second whatever their rounding.
    if (seconds < 1.0 - 1e-6) return;
    // At least the current frame has been counted, so this never divides by zero.
    const double n = frames;
    std::fprintf(out,
                 "stats: %.3f ms a frame over %d frames: fixed update %.3f, physics step %.3f, reports %.3f, "
                 "update %.3f, late update %.3f, draw %.3f; %d objects, %d bodies\n",
                 sum.frame / n, frames, sum.fixedUpdate / n, sum.physicsStep / n, sum.reports / n, sum.update / n,
                 sum.lateUpdate / n, sum.draw / n, engine.scene().ObjectCount(), engine.scene().Physics().BodyCount());
    std::fflush(out);
    sum = {};
    frames = 0;
    // Time past the second is dropped: 1.3 seconds leaves 0, not 0.3.
    seconds = 0.0;
}

} // namespace app
