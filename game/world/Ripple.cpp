/*
 * Widens a capsule trigger over rippleTime seconds and pushes what enters it. Blend drives both
 * sides: as it rises, the radius grows and the push weakens, so a body met late is pushed less.
 * Enabling the component restarts the clock and forgets who was pushed, which lets one instance
 * serve again.
 */
#include "game/world/Ripple.h"

#include <algorithm>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/character/CharacterController.h"
#include "game/world/FlowObject.h"

namespace game {

float Ripple::Blend() const { return engine::Maths::Clamp01(animationCurve.Evaluate(curTime / rippleTime)); }

// With the default powers and a Blend of 0.5 this gives 40 + (5 - 40) * 0.5 = 22.5.
float Ripple::RipplePower() const { return maxRipplePower + (minRipplePower - maxRipplePower) * Blend(); }

void Ripple::OnCreate() {
    collider = GetComponent<engine::CapsuleCollider>();
    const engine::ProjectSettings& settings = engine::ProjectSettings::Current();
    flowObjectLayer = settings.NameToLayer("FlowObject");
    characterLayer = settings.NameToLayer("Character");
}

void Ripple::OnEnable() {
    curTime = 0.0f;
    affectList.clear();
}

void Ripple::Update() {
    if (curTime >= rippleTime) return;
    curTime += engine::Time::deltaTime;
    engine::CapsuleCollider* capsule = collider.Get();
    if (!capsule) return;
    // The frame that reaches rippleTime sets the full radius outright, whatever value the curve
    // ends at; later frames return at the top.
    if (curTime < rippleTime)
        capsule->SetRadius(minRippleExpand + (maxRippleExpand - minRippleExpand) * Blend());
    else
        capsule->SetRadius(maxRippleExpand);
}

void Ripple::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& hit = other.sceneObject();
    // Compares the object that carries the collider, not the collider, so two colliders on one
    // object bring a single push.
    auto alreadyPushed = [&] {
        return std::any_of(affectList.begin(), affectList.end(),
                           [&](const engine::Ref<engine::SceneObject>& o) { return o.Get() == &hit; });
    };
    if (hit.Layer() == flowObjectLayer) {
        FlowObject* flow = hit.GetComponentInParent<FlowObject>();
        if (!flow || alreadyPushed()) return;
        // Normalized, so the distance from the centre does not change the strength; only the
        // moment of entry does.
        const Vec3 direction = (flow->transform().Position() - transform().Position()).Normalized();
        flow->AddForce(direction * RipplePower());
        affectList.emplace_back(&hit);
    } else if (hit.Layer() == characterLayer) {
        CharacterController* character = hit.GetComponentInParent<CharacterController>();
        if (!character || alreadyPushed()) return;
        character->AddForce(transform().Position(), RipplePower());
        affectList.emplace_back(&hit);
    }
}

} // namespace game

void engine::Fields<game::Ripple>::Declare(TypeBuilder<game::Ripple>& t) {
    t.Field("minRipplePower", &game::Ripple::minRipplePower)
        .Field("maxRipplePower", &game::Ripple::maxRipplePower)
        .Field("minRippleExpand", &game::Ripple::minRippleExpand)
        .Field("maxRippleExpand", &game::Ripple::maxRippleExpand)
        .Field("rippleTime", &game::Ripple::rippleTime)
        .Field("animationCurve", &game::Ripple::animationCurve);
}
