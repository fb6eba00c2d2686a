#pragma once
// Plays one default clip on the transforms below its object: when enabled (if it plays
// automatically) and each time Play() is called. A one-shot clip plays once and holds
// its last pose; a looping clip plays until stopped. Clip events call methods by name
// on the components of its own object.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Animation : public Component {
public:
    // Plays the clip from its beginning; nothing happens while the object is inactive.
    void Play();
    // Stops where it is, keeping the pose.
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds since the clip's current pass began.
    float Time() const { return player.Time(); }

    // The animation stage calls this once a frame with the frame's game time.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

    // Scene-set.
    ClipHandle clip;               // the default clip
    bool playAutomatically = true; // plays each time it is enabled

private:
    ClipPlayer player;
    bool playing = false;
    int starts = 0; // counts Play calls, so that an event handler's restart is noticed
};

template <> struct Fields<Animation> { static void Declare(TypeBuilder<Animation>& type); };

} // namespace engine
