// Headless throughput of the game as the program plays it: the shipped scene set up as
// `driftaway --headless` does, stepped at the steady headless frame as fast as it goes;
// x_realtime is game seconds per wall second. The built-in player plays through ten
// minutes of game time (it brings in what day 1 asks for); PlayerJoins off leaves the
// scene to its generator alone.
// Run: scripts/bench --benchmark_filter=Autoplay --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"
#include "game/world/FlowObject.h"

namespace {

constexpr uint32_t Seed = 20240613u;
constexpr int Frames = 36000; // ten minutes at the headless sixtieth of a second
constexpr bool PlayerJoins = true;

void AutoplayDay(benchmark::State& state) {
    double seconds = 0.0;
    int floating = 0;
    for (auto _ : state) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        app::Options options;
        options.headless = true;
        options.hasSeed = true;
        options.seed = Seed;
        options.autoplay = PlayerJoins;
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
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < Frames && !engine.StopRequested(); ++frame)
            engine.Frame(engine::Engine::HeadlessFrame);
        const auto end = std::chrono::steady_clock::now();
        const double run = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(run);
        seconds += run;
        floating = 0;
        for (game::FlowObject* f : engine.scene().FindComponents<game::FlowObject>())
            floating += f->EnableGet() ? 1 : 0;
    }
    engine::AppEvents::Get().Reset();
    const double runs = double(state.iterations());
    state.counters["x_realtime"] = runs * Frames * engine::Engine::HeadlessFrame / seconds;
    state.counters["objects"] = floating; // afloat at the end
}

} // namespace

BENCHMARK(AutoplayDay)->Name("Autoplay/Day1")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
