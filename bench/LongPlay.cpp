// Long play: the built-in player plays 200 days headless, as `driftaway --headless
// --autoplay --days 200` does. The scene objects alive and the memory held after day 2
// (objects_start, rss_start_mb) and after the last day (objects_end, rss_end_mb) stay
// flat when nothing a day makes outlives it. The pools of floating objects and of
// effects keep what they made for reuse and grow only to the most ever in use at once
// (pooled_start, pooled_end): the objects besides them (objects - pooled) stay the same.
// Run: scripts/bench --benchmark_filter=LongPlay
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "AutoplayRun.h"
#include "engine/scene/Transform.h"
#include "game/presentation/EffectManager.h"
#include "game/world/ObjectManager.h"

namespace {

constexpr uint32_t Seed = 20261231u;

// The memory the process holds now, not its peak.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0; // in kB
    return 0.0;
}

int Objects(const engine::Transform& t) {
    int count = 1;
    for (int i = 0; i < t.ChildCount(); ++i) count += Objects(*t.GetChild(i));
    return count;
}

// The scene objects in the pools of floating objects and of effects, in use or idle.
int Pooled() {
    int pooled = 0;
    if (const game::ObjectManager* pool = game::ObjectManager::instance()) pooled += Objects(pool->transform()) - 1;
    if (const game::EffectManager* pool = game::EffectManager::instance()) pooled += Objects(pool->transform()) - 1;
    return pooled;
}

struct Figures {
    int objects = 0, pooled = 0;
    double rssMb = 0.0;
    static Figures Now(engine::Engine& engine) { return {engine.scene().ObjectCount(), Pooled(), ResidentMb()}; }
};

void LongPlay(benchmark::State& state) {
    const int days = int(state.range(0));
    Figures start, end;
    bench::PlayedDay played;
    for (auto _ : state) {
        std::string error;
        // Day 3 starting: two days are played, and whatever the start-up makes once is made.
        auto measure = [&](engine::Engine& engine, int n) {
            if (n == 3) start = Figures::Now(engine);
            if (n == days + 1) end = Figures::Now(engine);
        };
        if (!bench::PlayDays(1, days, Seed, measure, played, error) || played.stuck) {
            state.SkipWithError(played.stuck ? "a day got stuck" : error.c_str());
            return;
        }
    }
    state.counters["objects_start"] = start.objects;
    state.counters["objects_end"] = end.objects;
    state.counters["pooled_start"] = start.pooled;
    state.counters["pooled_end"] = end.pooled;
    state.counters["rss_start_mb"] = start.rssMb;
    state.counters["rss_end_mb"] = end.rssMb;
    state.counters["game_hours"] = played.runSeconds / 3600.0;
}

} // namespace

BENCHMARK(LongPlay)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
