#pragma once
// A curve of keys (time, value, in and out tangents), cubic Hermite between keys and
// held constant beyond the first and last key.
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

    // An empty curve evaluates to 0.
    float Evaluate(float time) const;
    void AddKey(Keyframe key); // keeps the keys sorted by time
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
