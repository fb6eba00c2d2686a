#pragma once
// The floating stress workload (shared/bench/float-workload.md), its constants and the
// counts that show two implementations doing the same work.
#include <sys/resource.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace float_workload {

constexpr float StepSeconds = 0.02f;
constexpr int StepsPerRun = 3000; // 60 s of simulated time
constexpr uint32_t Seed = 20240611u;
constexpr float DiscRadius = 30.0f;
constexpr float PlayAreaHalfSize = 40.0f;
constexpr int StepsBetweenRipples = 5; // 0.1 s
constexpr float RippleGrowSeconds = 0.8f;
constexpr float RippleLifeSeconds = 1.0f;
constexpr float RippleStartRadius = 0.5f;
constexpr float RippleEndRadius = 6.0f;
constexpr float PushAtStart = 40.0f;
constexpr float PushAtEnd = 5.0f;
constexpr float SpeedLimit = 8.0f;
constexpr float Drag = 0.5f; // keeps 0.99 of the velocity per step
// Ripples alive at once, and one spare.
constexpr int RipplePool = int(RippleLifeSeconds / (StepsBetweenRipples * StepSeconds)) + 2;

constexpr float SphereRadius = 0.4f;
constexpr float BoxSize = 0.8f;
constexpr float CapsuleRadius = 0.3f;
constexpr float CapsuleHeight = 1.2f; // caps included

struct Work {
    int ripples = 0;
    int pushes = 0;
    int recycles = 0;
};

inline engine::Vec3 RandomPointOfDisc() {
    const float r = DiscRadius * std::sqrt(engine::Random::Value());
    const float a = engine::Random::Range(0.0f, 2.0f * engine::Maths::Pi);
    return {r * std::sin(a), 0.0f, r * std::cos(a)};
}

// The push of a ripple whose growth is the fraction f of its 0.8 s.
inline float PushStrength(float f) { return PushAtStart * (1.0f - f) + PushAtEnd * f; }

// The ripple's radius and growth fraction at an age in seconds.
inline float RippleGrowth(float age) { return std::fmin(age / RippleGrowSeconds, 1.0f); }
inline float RippleRadius(float age) {
    return RippleStartRadius + (RippleEndRadius - RippleStartRadius) * RippleGrowth(age);
}

// The processor time this thread has had, which on a loaded machine leaves out the time
// other programs had the core: the figure to compare when the wall clock is noisy.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline void ReportWork(benchmark::State& state, double seconds, double cpuSeconds, const Work& work, float meanSpeed) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double runs = double(state.iterations());
    state.counters["ms_per_step"] = seconds * 1000.0 / (runs * StepsPerRun);
    state.counters["cpu_ms_per_step"] = cpuSeconds * 1000.0 / (runs * StepsPerRun);
    state.counters["ripples"] = work.ripples;
    state.counters["pushes"] = work.pushes;
    state.counters["recycles"] = work.recycles;
    state.counters["mean_speed"] = meanSpeed;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace float_workload
