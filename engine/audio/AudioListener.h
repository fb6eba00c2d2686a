#pragma once
// The ears of the scene: a factor on every sound and a mute. One per scene; it sets the
// audio module's master volume and mute while it is enabled.
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float volume);
    bool Muted() const { return muted; }
    void SetMuted(bool value);

private:
    friend struct Fields<AudioListener>;
    void Apply() const;

    float masterVolume = 1.0f; // scene-set, 0..1
    bool muted = false;        // scene-set
};

template <> struct Fields<AudioListener> { static void Declare(TypeBuilder<AudioListener>& type); };

} // namespace engine
