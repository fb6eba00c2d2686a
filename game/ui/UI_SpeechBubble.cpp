/*
 * Counts down to random speeches, switches the speech objects and moves the bubble away from a
 * prompt. Random picks and direct requests both go through SetSpeechBubble, which draws the next
 * wait, so a requested speech also postpones the random one. Placement is separate and is worked
 * out afresh in LateUpdate.
 */
#include "game/ui/UI_SpeechBubble.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/ui/Tween.h"
#include "game/ui/UI_Tracking.h"

namespace game {

void UI_SpeechBubble::OnCreate() {
    if (auto* tracking = GetComponent<UI_Tracking>()) tracking->SetTracking(target.Get());
    speech = true;
}

void UI_SpeechBubble::Update() {
    curTime -= engine::Time::deltaTime;
    // With nothing registered the countdown runs on below zero, so a speech registered later shows
    // at the next Update. The same holds while speech is off, since SetSpeechBubble then returns
    // before it draws a new time.
    if (curTime < 0.0f && !speechTypeList.empty())
        SetSpeechBubble(speechTypeList[engine::Random::Range(0, static_cast<int>(speechTypeList.size()))]);
}

void UI_SpeechBubble::LateUpdate() {
    TweenScale* tween = speechBubble.Get();
    engine::Transform* bubble = tween ? tween->target.Get() : nullptr;
    engine::UIRect* rect = bubble ? bubble->sceneObject().GetComponent<engine::UIRect>() : nullptr;
    const engine::UIRect* self = GetComponent<engine::UIRect>();
    if (!rect || !self) return;
    // Stored once, before the first move: later the rect may hold the mirrored place, and reading
    // that back would lose the side the scene chose.
    if (!restOffset) restOffset = rect->AnchoredPosition();
    Vec2 offset = *restOffset;
    // The side the prompt is on, seen from the castaway: the words take the other one.
    if (const engine::UIRect* other = keepClearOf.Get(); other && other->sceneObject().ActiveInHierarchy()) {
        const engine::Rect r = other->ScreenRect();
        const float otherSide = r.x + r.width * 0.5f - self->LocalToScreenPoint({}).x;
        // Equal signs mean the same side: with offset.x at 80 and the prompt's middle 50 to the
        // right, x becomes -80; with the middle at -50 it stays 80.
        if ((otherSide > 0.0f) == (offset.x > 0.0f)) offset.x = -offset.x;
    }
    if (rect->AnchoredPosition().x != offset.x || rect->AnchoredPosition().y != offset.y)
        rect->SetAnchoredPosition(offset);
}

void UI_SpeechBubble::SetSpeechBubble(SpeechType speechType) {
    if (!speech) return;
    for (const auto& content : speechs)
        if (engine::SceneObject* object = content.Get()) object->SetActive(false);
    TweenScale* tween = speechBubble.Get();
    if (speechType != SpeechType::None) {
        // None has no entry, so Help (1) uses entry 0 and Sad (6) entry 5.
        const size_t index = static_cast<size_t>(speechType) - 1;
        if (index < speechs.size())
            if (engine::SceneObject* object = speechs[index].Get()) object->SetActive(true);
        if (tween) tween->Play();
    } else if (tween) {
        tween->Stop();
    }
    curTime = engine::Random::Range(4.0f, 7.0f);
}

void UI_SpeechBubble::RegistSpeechType(SpeechType speechType) {
    if (std::find(speechTypeList.begin(), speechTypeList.end(), speechType) == speechTypeList.end())
        speechTypeList.push_back(speechType);
}

void UI_SpeechBubble::ResetSpeechType() { speechTypeList.clear(); }

} // namespace game

void engine::Fields<game::UI_SpeechBubble>::Declare(TypeBuilder<game::UI_SpeechBubble>& t) {
    t.Field("target", &game::UI_SpeechBubble::target)
        .Field("speechs", &game::UI_SpeechBubble::speechs)
        .Field("speechBubble", &game::UI_SpeechBubble::speechBubble)
        .Field("keepClearOf", &game::UI_SpeechBubble::keepClearOf);
}
