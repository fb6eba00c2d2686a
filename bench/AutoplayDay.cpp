// Headless throughput of the game as the program plays it: the built-in player plays
// day 1 at the steady headless frame as fast as it goes, until day 2 starts.
// x_realtime is game seconds per wall second; game_seconds is how long the day took in
// play.
// Run: scripts/bench --benchmark_filter=Autoplay --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <string>

#include "AutoplayRun.h"

namespace {

constexpr uint32_t Seed = 20240613u;

void AutoplayDay(benchmark::State& state) {
    double wall = 0.0, run = 0.0, played = 0.0;
    int floating = 0;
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
    }
    state.counters["x_realtime"] = run / wall;
    state.counters["game_seconds"] = played / double(state.iterations());
    state.counters["objects"] = floating; // afloat at the end
}

} // namespace

BENCHMARK(AutoplayDay)->Name("Autoplay/Day1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
