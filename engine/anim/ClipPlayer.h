#pragma once
// Plays one clip on a transform tree: keeps its time, poses the tracks' transforms and
// collects the events that the time passes. Animator and Animation each drive one.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;

class ClipPlayer {
public:
    // Starts the clip from time 0 on the tree under root and poses it at time 0. A track
    // whose path names nothing is skipped, and reported once.
    void Start(ClipHandle clip, Transform& root);
    void Clear();
    bool Active() const { return clip != nullptr; }
    const AnimationClip* Clip() const { return clip.get(); }

    // Moves the time on by dt seconds, poses the tracks and appends the events whose
    // time was reached, in order: an event fires once per pass, when the time reaches it
    // (events at 0 fire on the first advance). A one-shot clip stops at its end.
    void Advance(float dt, std::vector<AnimationEvent>& due);

    float Time() const { return time; } // seconds into the current pass
    // Passes played: a looping clip counts on past 1; a one-shot stops at 1.
    float NormalizedTime() const;
    // A one-shot clip that has reached its end.
    bool Finished() const { return finished; }

    // Calls the event's method with its argument on every component of the object that
    // has a method of that name. No such component is reported, once per method name.
    void Raise(SceneObject& object, const AnimationEvent& event);

private:
    void Collect(float from, float to, bool includeFrom, std::vector<AnimationEvent>& due) const;
    void Pose() const;

    ClipHandle clip;
    std::vector<Ref<Transform>> targets; // one per track; empty where the path names nothing
    float time = 0.0f;
    int passes = 0;
    bool fresh = false;
    bool finished = false;
    std::vector<std::string> reported; // missing methods and paths, each told once
};

} // namespace engine
