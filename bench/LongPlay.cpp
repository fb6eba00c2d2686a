// Long play: the built-in player plays 200 days headless, as `driftaway --headless
// --autoplay --days 200` does. The scene objects alive and the memory held after day 2
// (objects_start, rss_start_mb) and after the last day (objects_end, rss_end_mb) stay
// flat when nothing a day makes outlives it. The floating objects' pool keeps what it
// made for reuse and grows only to the most ever afloat at once (pooled_start,
// pooled_end): the objects besides it (objects_start - pooled_start) stay the same.
// Run: scripts/bench --benchmark_filter=LongPlay
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "AutoplayRun.h"
#include "engine/scene/Transform.h"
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

// The scene objects of the floating objects' pool, afloat or idle.
int Pooled() {
    const game::ObjectManager* pool = game::ObjectManager::instance();
    return pool ? Objects(pool->transform()) - 1 : 0;
}

void LongPlay(benchmark::State& state) {
    const int days = int(state.range(0));
    int objectsStart = 0, objectsEnd = 0, pooledStart = 0, pooledEnd = 0;
    double rssStart = 0.0, rssEnd = 0.0, played = 0.0;
    for (auto _ : state) {
        auto run = std::make_unique<bench::AutoplayRun>();
        std::string error;
        if (!run->Start(Seed, days, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        int started = 0;
        while (!run->Stopped()) {
            // Day 3 starting: two days are played, and whatever the start-up makes once is made.
            if (run->Frame() && ++started == 3) {
                objectsStart = run->Game().scene().ObjectCount();
                pooledStart = Pooled();
                rssStart = ResidentMb();
            }
        }
        if (run->Failed()) {
            state.SkipWithError(run->StopMessage().c_str());
            return;
        }
        objectsEnd = run->Game().scene().ObjectCount();
        pooledEnd = Pooled();
        rssEnd = ResidentMb();
        played = run->GameSeconds();
    }
    state.counters["objects_start"] = objectsStart;
    state.counters["objects_end"] = objectsEnd;
    state.counters["pooled_start"] = pooledStart;
    state.counters["pooled_end"] = pooledEnd;
    state.counters["rss_start_mb"] = rssStart;
    state.counters["rss_end_mb"] = rssEnd;
    state.counters["game_hours"] = played / 3600.0;
}

} // namespace

BENCHMARK(LongPlay)->Name("LongPlay")->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);
