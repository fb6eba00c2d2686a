// Headless throughput of the game as the program plays it: the shipped scene set up as
// `driftaway --headless --autoplay --days 1` does, and the built-in player plays day 1
// at the steady headless frame as fast as it goes, until day 2 starts. x_realtime is
// game seconds per wall second; game_seconds is how long the day took in play.
// Run: scripts/bench --benchmark_filter=Autoplay --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ShippedScene.h"
#include "app/DayWatch.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"

namespace {

constexpr uint32_t Seed = 20240613u;

void AutoplayDay(benchmark::State& state) {
    double wall = 0.0, played = 0.0;
    int floating = 0;
    for (auto _ : state) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        app::Options options;
        options.headless = true;
        options.hasSeed = true;
        options.seed = Seed;
        options.autoplay = true;
        options.days = 1;
        options.prefs = (temp / "driftaway-bench-prefs.db").string();
        options.events = (temp / "driftaway-bench-events.jsonl").string();
        std::filesystem::remove(options.prefs);
        engine::Input::Reset();
        engine::Engine engine;
        std::string error;
        if (!app::SetUpGame(engine, options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::DayWatch::Settings watching;
        watching.days = options.days;
        app::DayWatch watch(watching);
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0.0;
        while (!engine.StopRequested()) {
            engine.Frame(engine::Engine::HeadlessFrame);
            seconds += engine::Time::deltaTime;
            watch.AfterFrame(engine, engine::Time::deltaTime);
        }
        const auto end = std::chrono::steady_clock::now();
        if (engine.ExitStatus() != 0) {
            state.SkipWithError(engine.StopMessage().c_str());
            return;
        }
        const double run = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(run);
        wall += run;
        played += seconds;
        floating = bench::Afloat(engine.scene());
    }
    engine::AppEvents::Get().Reset();
    state.counters["x_realtime"] = played / wall;
    state.counters["game_seconds"] = played / double(state.iterations());
    state.counters["objects"] = floating; // afloat at the end
}

} // namespace

BENCHMARK(AutoplayDay)->Name("Autoplay/Day1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
