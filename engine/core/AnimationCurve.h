#pragma once
// A curve of keys (time, value, in and out tangents), cubic Hermite between keys and
// held constant beyond the first and last key.
#include <algorithm>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                 float valueEnd = 1.0f);
    static AnimationCurve EaseInOut(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                    float valueEnd = 1.0f);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // An empty curve evaluates to 0. Inline: particles and tweens evaluate their curves
    // every frame.
    float Evaluate(float time) const;
    void AddKey(Keyframe key); // keeps the keys sorted by time
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Keyframe> keys;
};

inline float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Two keys, as most curves have: the second is the next, with no search.
    const auto next = keys.size() == 2 ? keys.begin() + 1
                                       : std::upper_bound(keys.begin(), keys.end(), time,
                                                          [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
