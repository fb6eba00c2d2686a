// Headless throughput of the game as the program plays it: the built-in player plays
// day 1 at the steady headless frame as fast as it goes, until day 2 starts.
// x_realtime is game seconds per wall second; game_seconds is how long the day took in
// play; the ms_ figures are the engine's own stage timers, milliseconds a frame.
// Run: scripts/bench --benchmark_filter=Autoplay --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <string>

#include "AutoplayRun.h"

namespace {

constexpr uint32_t Seed = 20240613u;

void AutoplayDay(benchmark::State& state) {
    double wall = 0.0, run = 0.0, played = 0.0;
    int floating = 0;
    engine::FrameStages stages;
    int frames = 0;
    for (auto _ : state) {
        bench::PlayedDay day;
        std::string error;
        if (!bench::PlayOneDay(1, Seed, day, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(day.wallSeconds);
        wall += day.wallSeconds;
        run += day.runSeconds;
        played += day.gameSeconds;
        floating = day.afloat;
        stages += day.stages;
        frames += day.frames;
    }
    state.counters["x_realtime"] = run / wall;
    state.counters["game_seconds"] = played / double(state.iterations());
    state.counters["objects"] = floating; // afloat at the end
    const double n = frames > 0 ? frames : 1;
    state.counters["ms_frame"] = stages.frame / n;
    state.counters["ms_fixed_update"] = stages.fixedUpdate / n;
    state.counters["ms_physics_step"] = stages.physicsStep / n;
    state.counters["ms_reports"] = stages.reports / n;
    state.counters["ms_update"] = stages.update / n;
    state.counters["ms_late_update"] = stages.lateUpdate / n;
}

} // namespace

BENCHMARK(AutoplayDay)->Name("Autoplay/Day1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
