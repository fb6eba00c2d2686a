// How brisk a day is: the built-in player plays day N (started afresh at that day) for
// twenty fixed seeds, headless, and the game time and the touches (fingers put down)
// each run took are reported as the median and the worst of the twenty. The player's
// rules stay as they are, so the figures measure the game's tuning, not the player. A
// day that gets stuck counts with the longest time a day may take, and in `stuck`.
// Run: scripts/bench --benchmark_filter=PlayDay
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoplayRun.h"

namespace {

constexpr int Seeds = 20;
constexpr uint32_t FirstSeed = 1u;

// The middle of the sorted values (the mean of the two middle ones for an even count).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void PlayDay(benchmark::State& state) {
    const int day = int(state.range(0));
    std::vector<double> seconds, touches;
    int stuck = 0;
    for (auto _ : state) {
        seconds.clear();
        touches.clear();
        stuck = 0;
        double wall = 0.0;
        for (uint32_t seed = FirstSeed; seed < FirstSeed + Seeds; ++seed) {
            bench::PlayedDay played;
            std::string error;
            if (!bench::PlayOneDay(day, seed, played, error)) {
                state.SkipWithError(("seed " + std::to_string(seed) + ": " + error).c_str());
                return;
            }
            wall += played.wallSeconds;
            seconds.push_back(played.gameSeconds);
            touches.push_back(played.touches);
            stuck += played.stuck ? 1 : 0;
        }
        state.SetIterationTime(wall);
    }
    state.counters["median_game_s"] = Median(seconds);
    state.counters["worst_game_s"] = *std::max_element(seconds.begin(), seconds.end());
    state.counters["median_touches"] = Median(touches);
    state.counters["worst_touches"] = *std::max_element(touches.begin(), touches.end());
    state.counters["stuck"] = stuck;
}

} // namespace

BENCHMARK(PlayDay)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
