/*
 * Simulates particles on the CPU. Play begins a cycle with a burst; Update first ages and moves
 * the living particles, then emits by rate and starts the next cycle when looping. Stop ends
 * emission and, unless told to clear, lets living particles finish. Particles are placed in world
 * space when emitted, so moving the object later does not drag them along.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void Fields<ParticleSystem>::Declare(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Method("Play", &ParticleSystem::PlayWithChildren)
        .Method("Stop", &ParticleSystem::StopWithChildren);
}

namespace {
// A direction spread evenly over the unit sphere.
Vec3 RandomDirection() {
    // Bands of equal height on a sphere have equal area, so an even z and an even angle give an
    // even spread. The clamp below keeps rounding from handing sqrt a negative number.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, 2.0f * Maths::Pi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}
} // namespace

void ParticleSystem::OnCreate() {
    // A copy made from a playing original starts idle, like any new system.
    playing = false;
    cycleTime = emitCarry = 0.0f;
    particles.clear();
}

void ParticleSystem::OnEnable() {
    // Starts this system alone; systems on children follow their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::PlayWithChildren() { Play(true); }

void ParticleSystem::StopWithChildren() { Stop(true, false); }

void ParticleSystem::Play(bool withChildren) {
    if (withChildren) {
        // The list has to include this object's own system, because the call returns without
        // starting it separately. Passing false keeps each call from walking the children again.
        for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>()) system->Play(false);
        return;
    }
    // An inactive system stays still, as it does not tick.
    if (!IsActiveAndEnabled()) return;
    playing = true;
    // Playing again restarts the cycle and adds another burst; particles already alive stay.
    cycleTime = 0.0f;
    emitCarry = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (withChildren) {
        for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
            system->Stop(false, clear);
        return;
    }
    playing = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    // With 1000 allowed and 990 alive, a burst of 20 becomes 10. The ring below divides by this
    // reduced count, so it still closes.
    count = std::min(count, maxParticles - static_cast<int>(particles.size()));
    if (count <= 0 || startLifetime <= 0.0f) return;
    const Transform& t = transform();
    // A ring's particles are spaced evenly from a random start, so a burst reads as a ring.
    const float phase = Random::Range(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        Vec3 local, direction;
        switch (shape) {
        case Shape::Point: direction = RandomDirection(); break;
        case Shape::Sphere:
            direction = RandomDirection();
            // Volume grows with the cube of the distance, so the cube root fills the ball evenly:
            // a random 0.125 lands at half the radius. Without it particles would crowd the
            // centre.
            local = direction * (radius * std::cbrt(Random::Value()));
            break;
        case Shape::Ring: {
            // Four particles with phase 0.5 sit at 45, 135, 225 and 315 degrees.
            const float angle = 2.0f * Maths::Pi * (static_cast<float>(i) + phase) / static_cast<float>(count);
            direction = {std::cos(angle), 0.0f, std::sin(angle)};
            local = direction * radius;
            break;
        }
        }
        Particle p;
        p.position = t.TransformPoint(local);
        p.velocity = t.TransformDirection(direction) * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize * sizeOverLifetime.Evaluate(0.0f);
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    std::erase_if(particles, [dt, this](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        // Velocity changes before position, so this frame's gravity already affects the move.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        // Stays below 1, since expired particles have left above.
        const float life = p.age / p.lifetime;
        p.size = startSize * sizeOverLifetime.Evaluate(life);
        p.color = Color::Lerp(startColor, endColor, life);
        return false;
    });

    // Reached after the ageing above, so a stopped system still plays out its living particles.
    if (!playing) return;
    cycleTime += dt;
    if (rateOverTime > 0.0f) {
        // The fraction is carried between frames: at 30 a second and 0.05 second frames, 1.5 emits
        // one and keeps 0.5, then 2.0 emits two. Particles refused by the limit are not carried.
        emitCarry += rateOverTime * dt;
        const int whole = static_cast<int>(emitCarry);
        emitCarry -= static_cast<float>(whole);
        Emit(whole);
    }
    if (cycleTime < duration) return;
    if (!loop) {
        playing = false;
        return;
    }
    // A long frame may span several short cycles; one burst a frame is enough to see.
    cycleTime = duration > 0.0f ? std::fmod(cycleTime, duration) : 0.0f;
    // The wrapped time keeps the overshoot, so 1.25 in a 1 second cycle continues at 0.25. A
    // looping duration of zero bursts every frame.
    Emit(burstCount);
}

} // namespace engine
