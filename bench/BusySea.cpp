// A busy sea: the shipped scene, headless, with N floating objects drifting on a disc
// around the castaway and ten ripples a second from taps at random screen points, fed
// through the same input path as a player's finger. Objects that drift out of the play
// area shrink away into their pool as in play; they are topped up between frames so
// that the sea stays at N. Only the engine's frames are timed (update and physics).
// Run: scripts/bench --benchmark_filter=BusySea
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FloatWorkload.h"
#include "ShippedScene.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/storage/AppEvents.h"
#include "game/character/CharacterController.h"
#include "game/core/GameManager.h"
#include "game/world/FlowObject.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectManager.h"
#include "game/world/Ripple.h"

namespace {

using engine::Vec3;

constexpr uint32_t Seed = 20240612u;
constexpr int WarmUpFrames = 120;
constexpr int TimedFrames = 600;     // 10 s of game time
constexpr int FramesBetweenTaps = 6; // ten taps a second at 60 frames a second
constexpr float InnerRadius = 2.0f;  // keeps the castaway's own spot clear
constexpr float OuterRadius = 15.0f; // inside the generator's play area (20 units)
// The kinds the shipped generator spawns.
constexpr game::ObjectType FloatingKinds[] = {game::ObjectType::Log,    game::ObjectType::Lifesaver,
                                              game::ObjectType::Bottle, game::ObjectType::Box,
                                              game::ObjectType::Oil,    game::ObjectType::Tire};

class BusySeaRun {
public:
    explicit BusySeaRun(int objects) : target(objects) {}

    bool Start(std::string& error) {
        if (!bench::LoadShippedScene(engine, Seed, "driftaway-bench-events.jsonl", error)) return false;
        for (int i = 0; i < 300 && !game::GameManager::instance()->EnableRipple; ++i)
            engine.Frame(engine::Engine::HeadlessFrame);
        if (!game::GameManager::instance()->EnableRipple) {
            error = "play never started";
            return false;
        }
        TopUp();
        return true;
    }

    // One frame of the busy sea; the seconds the engine spent in it, and the processor
    // seconds this thread had meanwhile.
    double Frame(double* cpuSeconds = nullptr) {
        taps.Tap();
        const double cpuStart = float_workload::ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(engine::Engine::HeadlessFrame);
        const auto end = std::chrono::steady_clock::now();
        if (cpuSeconds) *cpuSeconds += float_workload::ThreadSeconds() - cpuStart;
        CountNewRipples();
        floating += TopUp();
        return std::chrono::duration<double>(end - start).count();
    }

    void ResetCounts() {
        ripples = 0;
        floating = 0;
        taps.Restart();
    }
    int Ripples() const { return ripples; }
    double MeanFloating(int frames) const { return frames > 0 ? double(floating) / frames : 0.0; }

private:
    // The ripple instances are pooled: one that is active now and was not a frame ago
    // was raised by a tap in this frame.
    void CountNewRipples() {
        std::vector<game::Ripple*> now = engine.scene().FindComponents<game::Ripple>();
        for (game::Ripple* r : now) {
            bool before = false;
            for (game::Ripple* p : activeRipples) before = before || p == r;
            if (!before) ++ripples;
        }
        activeRipples = std::move(now);
    }

    // Brings the sea back to the target count; returns how many were floating before.
    int TopUp() {
        const int afloat = bench::Afloat(engine.scene());
        game::CharacterController* castaway = game::GameManager::instance()->CharacterController();
        const Vec3 centre = castaway ? castaway->GetPosition() : Vec3{};
        for (int i = afloat; i < target; ++i) {
            const game::ObjectType kind = FloatingKinds[spawned++ % std::size(FloatingKinds)];
            game::NormalObject* object = game::ObjectManager::instance()->GenerateObject(kind);
            auto* flow = dynamic_cast<game::FlowObject*>(object);
            if (!flow) break;
            flow->Initialize({game::ObjectGenerator::GetRandomDirection()});
            const float r = std::sqrt(engine::Random::Range(InnerRadius * InnerRadius, OuterRadius * OuterRadius));
            const float a = engine::Random::Range(0.0f, 2.0f * engine::Maths::Pi);
            flow->transform().SetPosition({centre.x + r * std::sin(a), 0.1f, centre.z + r * std::cos(a)});
        }
        return afloat;
    }

    engine::Engine engine;
    const int target;
    bench::Taps taps{FramesBetweenTaps};
    int spawned = 0;
    int ripples = 0;
    long floating = 0;
    std::vector<game::Ripple*> activeRipples; // only compared, never followed
};

void BusySea(benchmark::State& state) {
    const int objects = int(state.range(0));
    double seconds = 0.0, cpuSeconds = 0.0;
    int ripples = 0;
    double meanFloating = 0.0;
    for (auto _ : state) {
        auto run = std::make_unique<BusySeaRun>(objects);
        std::string error;
        if (!run->Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < WarmUpFrames; ++i) run->Frame();
        run->ResetCounts();
        double timed = 0.0;
        for (int i = 0; i < TimedFrames; ++i) timed += run->Frame(&cpuSeconds);
        state.SetIterationTime(timed);
        seconds += timed;
        ripples = run->Ripples();
        meanFloating = run->MeanFloating(TimedFrames);
    }
    engine::Input::Reset();
    engine::AppEvents::Get().Reset();
    const double runs = double(state.iterations());
    state.counters["ms_per_frame"] = seconds * 1000.0 / (runs * TimedFrames);
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000.0 / (runs * TimedFrames);
    state.counters["ripples"] = ripples;
    state.counters["objects"] = meanFloating;
}

} // namespace

BENCHMARK(BusySea)->Arg(400)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
