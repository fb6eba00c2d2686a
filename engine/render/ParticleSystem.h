#pragma once
// A small CPU particle system: bursts or a ring of particles with a life time, size
// and colour over their life. Playing it plays the particle systems of its children too.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Ring };

    struct Particle {
        Vec3 position; // world space
        Vec3 velocity; // world units a second
        float age = 0.0f, lifetime = 1.0f;
        float size = 1.0f; // world units, after sizeOverLifetime
        Color color;       // after colorOverLifetime
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    bool IsPlaying() const { return playing; }
    // Emits now, at the shape, whether playing or not.
    void Emit(int count);
    // By name from delayed calls and animation events: Play() and Stop() with children.
    void PlayWithChildren();
    void StopWithChildren();
    const std::vector<Particle>& Particles() const { return particles; }

    void OnCreate() override;
    void OnEnable() override;  // plays when playOnAwake, each time the object wakes
    void OnDisable() override; // the particles vanish with their object
    void Update() override;

    // Scene-set.
    float duration = 1.0f; // seconds an emission cycle lasts
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 20;       // particles emitted at the start of each cycle
    float rateOverTime = 0.0f; // particles a second during a cycle
    Shape shape = Shape::Point;
    float radius = 1.0f;        // of the sphere or ring
    float startLifetime = 1.0f; // seconds
    float startSpeed = 1.0f;    // outwards from the shape's centre, world units a second
    float startSize = 0.2f;
    Color startColor;
    float gravity = 0.0f; // world units a second squared, downwards
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(0.0f, 1.0f, 1.0f); // multiplies startSize
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f}; // colour at the end of a life, blended from startColor
    int maxParticles = 1000;                // emission stops while this many are alive

private:
    friend struct Fields<ParticleSystem>;
    bool playing = false;
    float cycleTime = 0.0f;
    float emitCarry = 0.0f;
    std::vector<Particle> particles;
};

template <> struct EnumNames<ParticleSystem::Shape> {
    static constexpr std::pair<ParticleSystem::Shape, const char*> entries[] = {
        {ParticleSystem::Shape::Point, "Point"},
        {ParticleSystem::Shape::Sphere, "Sphere"},
        {ParticleSystem::Shape::Ring, "Ring"}};
};

template <> struct Fields<ParticleSystem> { static void Declare(TypeBuilder<ParticleSystem>& type); };

} // namespace engine
