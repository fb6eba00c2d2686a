#pragma once
// Animates the local position, rotation or scale of a transform along a curve: once,
// back and forth, or in a loop, with a delay before a run and a pause between runs.
#include <cstdint>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/Types.h"

namespace game {

enum class TweenPlayType : int32_t { Once = 0, PingPong = 1, Loop = 2 };

class Tween : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;

    // A forward run from the start value, after startDelay.
    virtual void Play();
    // A run from the end back towards the start value; the target does not move until the wait is over.
    virtual void ReversePlay();
    // Disables the tween and fires the pending Callback.
    void Stop();
    // Applies the curve's value to the target.
    virtual void Process(float ratio) { (void)ratio; }

    // Fires once when a Once run ends or Stop is called, then is cleared.
    game::Callback Callback;

    engine::Ref<engine::Transform> target;
    bool playAwake = false;
    float startDelay = 0.0f; // seconds before a run started by Play or ReversePlay
    float playTime = 1.0f;   // seconds of one run; greater than 0
    float playDelay = 0.0f;  // seconds between runs of PingPong and Loop, when greater than 0
    TweenPlayType tweenPlayType = TweenPlayType::Once;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();

    bool Reversed() const { return reverse; }
    float CurTime() const { return curTime; }

protected:
    engine::Transform* Target() const { return target.Get(); }

private:
    bool reverse = false;
    float curTime = 0.0f;
    float waitTime = 0.0f;
};

// Local position from startPosition to endPosition; the curve's value is not clamped.
class TweenPosition : public Tween {
public:
    void Play() override;
    void Process(float ratio) override;
    Vec3 startPosition, endPosition;
};

// Local Euler angles (degrees) from startEulerAngle to endEulerAngle; clamped to the ends.
class TweenRotation : public Tween {
public:
    void Play() override;
    void Process(float ratio) override;
    Vec3 startEulerAngle, endEulerAngle;
};

// Local scale from startScale to endScale; the curve's value is not clamped.
class TweenScale : public Tween {
public:
    void Play() override;
    void Process(float ratio) override;
    Vec3 startScale = Vec3::One(), endScale = Vec3::One();
};

} // namespace game

template <> struct engine::EnumNames<game::TweenPlayType> {
    static constexpr std::pair<game::TweenPlayType, const char*> entries[] = {
        {game::TweenPlayType::Once, "Once"},
        {game::TweenPlayType::PingPong, "PingPong"},
        {game::TweenPlayType::Loop, "Loop"}};
};
template <> struct engine::Fields<game::Tween> { static void Declare(TypeBuilder<game::Tween>& type); };
template <> struct engine::Fields<game::TweenPosition> { static void Declare(TypeBuilder<game::TweenPosition>& type); };
template <> struct engine::Fields<game::TweenRotation> { static void Declare(TypeBuilder<game::TweenRotation>& type); };
template <> struct engine::Fields<game::TweenScale> { static void Declare(TypeBuilder<game::TweenScale>& type); };
