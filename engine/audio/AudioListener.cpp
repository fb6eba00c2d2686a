/*
 * Hands the scene-set volume and mute to the audio module when the component is enabled, and again
 * after a setter call while it is active.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

void Fields<AudioListener>::Declare(TypeBuilder<AudioListener>& type) {
    type.Field("masterVolume", &AudioListener::masterVolume).Field("muted", &AudioListener::muted);
}

void AudioListener::OnEnable() { Apply(); }

void AudioListener::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    // While inactive the value is only kept; OnEnable hands it over later.
    if (IsActiveAndEnabled()) Apply();
}

void AudioListener::SetMuted(bool value) {
    muted = value;
    if (IsActiveAndEnabled()) Apply();
}

void AudioListener::Apply() const {
    Audio::SetMasterVolume(masterVolume);
    Audio::SetMuted(muted);
}

} // namespace engine
