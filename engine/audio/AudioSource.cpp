/*
 * Keeps one voice handle for the source's own playback and, apart from it, the wish to loop. Play
 * sets both, Update starts a wanted loop again when its voice is gone, and Stop clears both.
 * One-shots do not keep their handle, so Stop and IsPlaying do not reach them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SoundClip.h"

namespace engine {

void Fields<AudioSource>::Declare(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clipPath)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("pan", &AudioSource::pan)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("ignoresPause", &AudioSource::ignoresPause)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// The voice and the looping flag are left out and take their defaults. A new scene-set field must
// be added to this list, or copies lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), volume(other.volume), pitch(other.pitch), pan(other.pan), loop(other.loop),
      playOnEnable(other.playOnEnable), ignoresPause(other.ignoresPause), clipPath(other.clipPath), clip(other.clip) {}

void AudioSource::OnCreate() {
    if (!clipPath.empty() && !clip) clip = SoundClip::Load(clipPath);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // A loop asked for while the device was closed or paused, or whose voice was taken.
    if (looping && !Audio::IsPlaying(voice) && clip && IsActiveAndEnabled()) voice = Audio::Play(*clip, SourceVoice());
}

Audio::Voice AudioSource::SourceVoice() const { return {volume, pitch, pan, loop, ignoresPause}; }

void AudioSource::Play() {
    Audio::Stop(voice);
    voice = {};
    // Set before the activity check, so a loop asked for while inactive starts from Update once
    // the source is active.
    looping = loop;
    if (clip && IsActiveAndEnabled()) voice = Audio::Play(*clip, SourceVoice());
}

void AudioSource::PlayOneShot(float volumeScale, float oneShotPitch, float oneShotPan) {
    // With volume 0.8 and a scale of 0.5 the voice plays at 0.4.
    if (clip && IsActiveAndEnabled())
        Audio::Play(*clip, {volume * volumeScale, oneShotPitch, oneShotPan, false, ignoresPause});
}

void AudioSource::Stop() {
    // Left set, this would make the next Update start the loop again.
    looping = false;
    Audio::Stop(voice);
    voice = {};
}

bool AudioSource::IsPlaying() const { return Audio::IsPlaying(voice); }

} // namespace engine
