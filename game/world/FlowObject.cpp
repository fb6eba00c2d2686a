/*
 * Moves a floating object through its rigid body: Initialize gives it a velocity and a random
 * spin, AddForce pushes it under a speed limit, and Get ends its time as a collectable.
 */
#include "game/world/FlowObject.h"

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/ui/Tween.h"

namespace game {

void FlowObject::Initialize(const ParameterList& parameters) {
    engine::RigidBody* body = rigidbody.Get();
    if (body && !parameters.empty())
        if (const Vec3* velocity = std::get_if<Vec3>(&parameters[0])) body->SetVelocity(*velocity);
    const float sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    // Range gives 0 or 1 here, so half the objects do not turn and the rest spin at 1 or -1 about
    // the y axis.
    const float spin = static_cast<float>(engine::Random::Range(0, 2));
    if (body) body->SetAngularVelocity({0.0f, sign * spin, 0.0f});
    enableGet = true;
}

void FlowObject::AddForce(Vec3 force) {
    engine::RigidBody* body = rigidbody.Get();
    if (!body) return;
    body->AddForce(force, engine::ForceMode::Force);
    const Vec3 v = body->Velocity();
    // Scaling keeps the direction: with maxSpeed 2, a velocity of (3, 0, 4), length 5, becomes
    // (1.2, 0, 1.6).
    if (v.Length() > maxSpeed) body->SetVelocity(v.Normalized() * maxSpeed);
}

void FlowObject::Get(Callback callback) {
    enableGet = false;
    // With a tween the callback is left for it to run; without one it runs before Get returns.
    if (TweenScale* tween = GetComponent<TweenScale>()) {
        tween->ReversePlay();
        tween->Callback = std::move(callback);
    } else if (callback) {
        callback(); // nothing to shrink with: gone at once
    }
}

} // namespace game

void engine::Fields<game::FlowObject>::Declare(TypeBuilder<game::FlowObject>& t) {
    t.Inherit<game::NormalObject>().Field("maxSpeed", &game::FlowObject::maxSpeed);
}
