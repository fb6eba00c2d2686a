/*
 * Start resolves each track's path to a transform once; Advance then moves the time, gathers the
 * due events into the caller's list and poses those transforms. Advance calls no handlers itself:
 * the caller passes each gathered event to Raise. The targets run parallel to the clip's tracks,
 * index by index, and the two must change together. The list of reported problems outlives both
 * Start and Clear, so switching clips does not repeat a message.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void ClipPlayer::Start(ClipHandle newClip, Transform& root) {
    clip = std::move(newClip);
    time = 0.0f;
    passes = 0;
    // Without this the first Advance would look only at times after 0 and miss the events at 0.
    fresh = true;
    finished = false;
    targets.clear();
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        const std::string missing = clip->name + "/" + track.path;
        if (!target && std::find(reported.begin(), reported.end(), missing) == reported.end()) {
            reported.push_back(missing);
            Log::Error("animation clip '" + clip->name + "' on '" + root.sceneObject().Path() + "': no transform at '" +
                       track.path + "'");
        }
        // A missing target is stored as well, because Pose pairs targets[i] with tracks[i].
        targets.emplace_back(target);
    }
    Pose();
}

void ClipPlayer::Clear() {
    clip.reset();
    targets.clear();
    time = 0.0f;
    passes = 0;
    finished = false;
}

float ClipPlayer::NormalizedTime() const {
    if (!clip) return 0.0f;
    // Two seconds into the fourth pass of an 8 s loop this gives 3 + 2/8 = 3.25. A finished
    // one-shot has 0 passes and time == length, hence 1.
    return static_cast<float>(passes) + time / clip->length;
}

// Takes the times after from, up to and including to. Successive frames share a boundary, so
// leaving out from keeps an event there from firing twice.
void ClipPlayer::Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent>& due) const {
    for (const AnimationEvent& e : clip->events)
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e);
}

void ClipPlayer::Advance(float dt, std::vector<AnimationEvent>& due) {
    if (!clip || finished) return;
    const float length = clip->length;
    bool includeFrom = fresh;
    fresh = false;
    float from = time, remaining = std::max(dt, 0.0f);
    // A frame longer than many passes of a very short loop raises each pass's events up
    // to a limit, then skips to where the time lands.
    for (int pass = 0;; ++pass) {
        const float to = from + remaining;
        if (to < length) {
            Collect(from, to, includeFrom, due);
            time = to;
            break;
        }
        // The frame reaches the end of the pass. For a 1 s loop at 0.75 with dt 0.5, to is 1.25:
        // this takes (0.75, 1], then the next round takes [0, 0.25] and leaves time at 0.25.
        Collect(from, length, includeFrom, due);
        if (!clip->loop) {
            time = length;
            finished = true;
            break;
        }
        ++passes;
        remaining = to - length;
        from = 0.0f;
        includeFrom = true;
        if (pass >= 100) {
            time = std::fmod(remaining, length);
            break;
        }
    }
    Pose();
}

void ClipPlayer::Raise(SceneObject& object, const AnimationEvent& event) {
    // A handler may add or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.Components())
        if (c->Alive()) receivers.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& ref : receivers) {
        // A handler that ran earlier in this loop may have destroyed the component.
        Component* c = ref.Get();
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::Get().FindFor(*c);
        if (!type || !type->FindMethod(event.method)) continue;
        handled = true;
        c->CallMethod(event.method, event.argument);
    }
    // The "()" sets method names apart from the clip/path entries in the same list.
    const std::string missing = event.method + "()";
    if (handled || std::find(reported.begin(), reported.end(), missing) != reported.end()) return;
    reported.push_back(missing);
    Log::Error("animation event of clip '" + (clip ? clip->name : std::string()) + "' on '" + object.Path() +
               "': no component there has a method '" + event.method + "'");
}

void ClipPlayer::Pose() const {
    for (size_t i = 0; i < targets.size(); ++i)
        if (Transform* target = targets[i].Get()) clip->tracks[i].Apply(*target, time);
}

} // namespace engine
