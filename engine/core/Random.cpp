/*
 * Draws every number from one shared generator, so the order of calls decides what each caller
 * gets.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(DefaultSeed);
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    return RangeOfDraw(static_cast<uint32_t>(Generator()()), minInclusive, maxExclusive);
}

int Random::RangeOfDraw(uint32_t draw, int minInclusive, int maxExclusive) {
    // Mapped by hand rather than with std::uniform_int_distribution so that a seed
    // replays the same on every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw to the span in 64 bits: with span 6, draw 2^31 gives 3 and the largest gives
    // 5.
    const uint64_t offset = (static_cast<uint64_t>(draw) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(offset));
}

// Keeps 24 bits, which a float holds exactly.
float Random::Value() { return static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine
