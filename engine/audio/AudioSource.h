#pragma once
// Plays a sound clip on its object: at its volume, pitch and pan, once or as a loop. A
// loop plays for as long as it is asked to and the object is active: it starts when
// the audio device opens after it was asked, and stops when the object goes inactive.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class SoundClip;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy keeps the scene-set state, not the voice playing.
    AudioSource(const AudioSource& other);

    // Scene-set.
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // 1 as recorded, 2 an octave up
    float pan = 0.0f;    // -1 left .. 1 right
    bool loop = false;
    bool playOnEnable = false;
    bool ignoresPause = false; // plays while the audio is paused (a button's click)

    // Loads the scene-set clip path ("Sounds/Sea").
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The clip with this source's settings; restarts what this source was playing.
    void Play();
    // Another voice of the clip over whatever plays (a splash over a splash), its volume
    // scaled, at its own pitch and pan.
    void PlayOneShot(float volumeScale, float pitch, float pan);
    void Stop();
    bool IsPlaying() const;
    const SoundClip* Clip() const { return clip.get(); }

private:
    friend struct Fields<AudioSource>;
    Audio::Voice SourceVoice() const;

    std::string clipPath; // scene-set as "clip"
    std::shared_ptr<SoundClip> clip;
    Audio::Handle voice;
    bool looping = false; // a loop was asked to play and not stopped
};

template <> struct Fields<AudioSource> { static void Declare(TypeBuilder<AudioSource>& type); };

} // namespace engine
