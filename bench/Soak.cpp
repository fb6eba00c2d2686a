// An hour at sea: the shipped scene, headless, for N seconds of game time, with a tap
// at a random screen point every two seconds through the same input path as a
// player's finger. Nothing tops the sea up: the generator alone fills it, and objects
// leave it by drifting out of the play area into their pool. Reports the floating
// objects afloat and the cost of a frame in the first minute and in the last one, so a
// sea that fills up over the hour shows as a last minute far above the first.
// Run: scripts/bench --benchmark_filter=Soak
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "ShippedScene.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"
#include "game/core/GameManager.h"
#include "game/world/ObjectManager.h"

namespace {

constexpr uint32_t Seed = 20261224u;
constexpr int FramesPerSecond = 60; // headless frames are a steady sixtieth
constexpr int FramesPerMinute = 60 * FramesPerSecond;
constexpr int FramesBetweenTaps = 2 * FramesPerSecond;
constexpr int SettleMinutes = 5; // the sea fills up over these; the peak is taken after them

// Totals over a stretch of frames.
struct Stretch {
    double seconds = 0.0;
    long afloat = 0;
    int frames = 0;
    void Add(double frameSeconds, int floating) {
        seconds += frameSeconds;
        afloat += floating;
        ++frames;
    }
    double MsPerFrame() const { return frames ? seconds * 1000.0 / frames : 0.0; }
    double MeanAfloat() const { return frames ? double(afloat) / frames : 0.0; }
};

class SoakRun {
public:
    bool Start(std::string& error) {
        return bench::LoadShippedScene(engine, Seed, "driftaway-soak-events.jsonl", error);
    }

    // One frame, with its tap; the seconds the engine spent in it.
    double Frame() {
        taps.Tap();
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(engine::Engine::HeadlessFrame);
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }

    int Afloat() { return bench::Afloat(engine.scene()); }
    int Pooled() {
        const game::ObjectManager* pool = game::ObjectManager::instance();
        return pool ? pool->CreatedCount() : 0;
    }
    bool Playing() { return game::GameManager::instance()->EnableRipple; }

private:
    engine::Engine engine;
    bench::Taps taps{FramesBetweenTaps};
};

void Soak(benchmark::State& state) {
    const int frames = int(state.range(0)) * FramesPerSecond;
    Stretch first, last;
    int peakAfterSettling = 0, pooled = 0;
    bool playing = false;
    for (auto _ : state) {
        auto run = std::make_unique<SoakRun>();
        std::string error;
        if (!run->Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        first = last = {};
        peakAfterSettling = 0;
        double total = 0.0;
        for (int i = 0; i < frames; ++i) {
            const double seconds = run->Frame();
            total += seconds;
            const int afloat = run->Afloat();
            if (i < FramesPerMinute) first.Add(seconds, afloat);
            if (i >= frames - FramesPerMinute) last.Add(seconds, afloat);
            if (i >= SettleMinutes * FramesPerMinute) peakAfterSettling = std::max(peakAfterSettling, afloat);
        }
        state.SetIterationTime(total);
        pooled = run->Pooled();
        playing = run->Playing();
    }
    engine::Input::Reset();
    engine::AppEvents::Get().Reset();
    if (!playing) state.SkipWithError("play never started");
    state.counters["afloat_first_min"] = first.MeanAfloat();
    state.counters["afloat_last_min"] = last.MeanAfloat();
    state.counters["afloat_peak_after_5_min"] = peakAfterSettling;
    state.counters["pooled"] = pooled;
    state.counters["ms_first_min"] = first.MsPerFrame();
    state.counters["ms_last_min"] = last.MsPerFrame();
}

} // namespace

BENCHMARK(Soak)->Arg(3600)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
