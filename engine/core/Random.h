#pragma once
// The one seedable generator of the game: a run with a given seed replays exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // The seed of a run that sets none.
    static constexpr uint32_t DefaultSeed = 12345u;
    static void Seed(uint32_t seed);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // The int that one raw draw of the generator gives in Range's non-empty range: its
    // mapping alone, so that the ends of the range can be tested draw by draw.
    static int RangeOfDraw(uint32_t draw, int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // [0, 1]

private:
    static std::mt19937& Generator();
};

} // namespace engine
