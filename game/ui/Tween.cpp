/*
 * Drives timed animations: the base class keeps the clock, the waiting time and the direction, and
 * hands the curve's value to Process, which each subclass turns into a position, rotation or
 * scale. Play and ReversePlay set up a run and enable the component; Update advances it until the
 * play type stops it, turns it round or starts it over.
 */
#include "game/ui/Tween.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void Tween::OnCreate() {
    if (playAwake)
        Play();
    else
        SetEnabled(false);
}

void Tween::Play() {
    SetEnabled(true);
    reverse = false;
    curTime = 0.0f;
    waitTime = startDelay;
}

void Tween::ReversePlay() {
    SetEnabled(true);
    // A reverse run counts down from playTime to 0, so the curve is read backwards.
    curTime = playTime;
    waitTime = startDelay;
    reverse = true;
}

void Tween::Stop() {
    // The target keeps the value it has reached; nothing moves it to either end.
    SetEnabled(false);
    InvokeOnce(Callback);
}

void Tween::Update() {
    const float dt = engine::Time::deltaTime;
    // The frame that ends the wait does not advance the run. A wait of 0.05 with frames of 0.02
    // takes three frames, and the run starts on the fourth.
    if (waitTime > 0.0f) {
        waitTime -= dt;
        return;
    }
    curTime += reverse ? -dt : dt;
    const float ratio = curTime / playTime;
    Process(animationCurve.Evaluate(ratio));
    const bool ended = reverse ? ratio <= 0.0f : ratio >= 1.0f;
    if (!ended) return;
    switch (tweenPlayType) {
    case TweenPlayType::Once: Stop(); break;
    case TweenPlayType::PingPong:
        if (playDelay > 0.0f) waitTime = playDelay;
        // Set to the exact end, dropping the overshoot: a forward run of 1 second that ends at
        // 1.02 turns back from 1.
        curTime = reverse ? 0.0f : playTime;
        reverse = !reverse;
        break;
    case TweenPlayType::Loop:
        if (playDelay > 0.0f) waitTime = playDelay;
        curTime = 0.0f;
        break;
    }
}

void TweenPosition::Play() {
    Tween::Play();
    // Shows the start value at once, even when startDelay holds back the run itself.
    if (engine::Transform* t = Target()) t->SetLocalPosition(startPosition);
}

void TweenPosition::Process(float v) {
    if (engine::Transform* t = Target()) t->SetLocalPosition(startPosition + (endPosition - startPosition) * v);
}

void TweenRotation::Play() {
    Tween::Play();
    if (engine::Transform* t = Target()) t->SetLocalEulerAngles(startEulerAngle);
}

void TweenRotation::Process(float v) {
    // A curve that overshoots is cut off here, so the angles stay between the two ends.
    v = engine::Maths::Clamp01(v);
    if (engine::Transform* t = Target())
        t->SetLocalEulerAngles(startEulerAngle + (endEulerAngle - startEulerAngle) * v);
}

void TweenScale::Play() {
    Tween::Play();
    if (engine::Transform* t = Target()) t->SetLocalScale(startScale);
}

void TweenScale::Process(float v) {
    if (engine::Transform* t = Target()) t->SetLocalScale(startScale + (endScale - startScale) * v);
}

} // namespace game

void engine::Fields<game::Tween>::Declare(TypeBuilder<game::Tween>& t) {
    t.Field("target", &game::Tween::target)
        .Field("playAwake", &game::Tween::playAwake)
        .Field("startDelay", &game::Tween::startDelay)
        .Field("playTime", &game::Tween::playTime)
        .Field("playDelay", &game::Tween::playDelay)
        .Field("tweenPlayType", &game::Tween::tweenPlayType)
        .Field("animationCurve", &game::Tween::animationCurve)
        .Method("Play", &game::Tween::Play)
        .Method("ReversePlay", &game::Tween::ReversePlay)
        .Method("Stop", &game::Tween::Stop);
}

void engine::Fields<game::TweenPosition>::Declare(TypeBuilder<game::TweenPosition>& t) {
    // Shared tween settings come from Tween's own declaration; just the two end values are added
    // here.
    t.Inherit<game::Tween>()
        .Field("startPosition", &game::TweenPosition::startPosition)
        .Field("endPosition", &game::TweenPosition::endPosition);
}

void engine::Fields<game::TweenRotation>::Declare(TypeBuilder<game::TweenRotation>& t) {
    t.Inherit<game::Tween>()
        .Field("startEulerAngle", &game::TweenRotation::startEulerAngle)
        .Field("endEulerAngle", &game::TweenRotation::endEulerAngle);
}

void engine::Fields<game::TweenScale>::Declare(TypeBuilder<game::TweenScale>& t) {
    t.Inherit<game::Tween>()
        .Field("startScale", &game::TweenScale::startScale)
        .Field("endScale", &game::TweenScale::endScale);
}
