#pragma once
// What a touch does to the sea: a capsule trigger that grows along a curve and pushes
// every floating object and character body it meets away from its centre, once per
// activation, with the strength of the moment.
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace engine {
class CapsuleCollider;
class Collider;
} // namespace engine

namespace game {

class Ripple : public engine::Component {
public:
    // Falls from maxRipplePower to minRipplePower as the curve rises from 0 to 1.
    float RipplePower() const;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    friend struct engine::Fields<Ripple>;
    float Blend() const; // the curve at the elapsed fraction, clamped to 0..1

    float minRipplePower = 5.0f;  // push at the end of the expansion
    float maxRipplePower = 40.0f; // push at its start
    float minRippleExpand = 0.5f; // radius at the start, world units
    float maxRippleExpand = 6.0f; // radius at the end
    float rippleTime = 0.8f;      // seconds of expansion
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();

    float curTime = 0.0f;
    engine::Ref<engine::CapsuleCollider> collider;
    std::vector<engine::Ref<engine::SceneObject>> affectList; // pushed during this activation
    int flowObjectLayer = -1, characterLayer = -1;            // looked up once: every entry asks
};

} // namespace game

template <> struct engine::Fields<game::Ripple> { static void Declare(TypeBuilder<game::Ripple>& type); };
