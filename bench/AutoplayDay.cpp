// Headless throughput of the game as the program plays it: the shipped scene set up as
// `driftaway --headless --autoplay --days 1` does, and the built-in player plays day 1
// at the steady headless frame as fast as it goes, until day 2 starts. x_realtime is
// game seconds per wall second; game_seconds is how long the day took in play.
// Run: scripts/bench --benchmark_filter=Autoplay --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AutoplayRun.h"
#include "ShippedScene.h"

namespace {

constexpr uint32_t Seed = 20240613u;

void AutoplayDay(benchmark::State& state) {
    double wall = 0.0, played = 0.0;
    int floating = 0;
    for (auto _ : state) {
        auto run = std::make_unique<bench::AutoplayRun>();
        std::string error;
        if (!run->Start(Seed, 1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        while (!run->Stopped()) run->Frame();
        const auto end = std::chrono::steady_clock::now();
        if (run->Failed()) {
            state.SkipWithError(run->StopMessage().c_str());
            return;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        played += run->GameSeconds();
        floating = bench::Afloat(run->Game().scene());
    }
    state.counters["x_realtime"] = played / wall;
    state.counters["game_seconds"] = played / double(state.iterations());
    state.counters["objects"] = floating; // afloat at the end
}

} // namespace

BENCHMARK(AutoplayDay)->Name("Autoplay/Day1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
