/*
 * Plays one clip through a ClipPlayer. Enabling joins the scene's animation stage, whose calls to
 * Advance move the player on and then raise the events it collected.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationStage.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Fields<Animation>::Declare(TypeBuilder<Animation>& type) {
    type.Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
}

void Animation::Play() {
    if (!IsActiveAndEnabled() || !clip) return;
    player.Start(clip, transform());
    playing = true;
    ++starts;
}

void Animation::Stop() { playing = false; }

void Animation::OnEnable() {
    JoinAnimationStage(*this);
    playing = false;
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    LeaveAnimationStage(*this);
    playing = false;
}

void Animation::Advance(float dt) {
    if (!playing) return;
    const int started = starts;
    std::vector<AnimationEvent> events;
    player.Advance(dt, events);
    // Cleared before the events are raised, so that a handler calling Play is not overruled
    // afterwards. Such a call also raises starts, say from 3 to 4, and the old pass's remaining
    // events are dropped.
    if (player.Finished()) playing = false;
    Ref<Animation> self(this);
    for (const AnimationEvent& e : events) {
        player.Raise(sceneObject(), e);
        if (!self || !IsActiveAndEnabled() || starts != started) return;
    }
}

} // namespace engine
