#pragma once
// The game's sounds and its sound switch. Each sound is an AudioSource in the scene
// (clip, volume, pitch) that this manager plays at the moment it belongs to; the
// switch mutes the scene's listener and is kept in the saved data, read at start-up
// (the scene's listener starts muted, so nothing is heard before it is read).
#include <random>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ComponentSingleton.h"

namespace game {

class SoundManager : public ComponentSingleton<SoundManager> {
public:
    // Reads the saved switch (after the start-up barrier has read the saved data).
    void Start() override;

    bool IsSoundOn() const { return soundOn; }
    // Mutes or unmutes everything at once and saves the setting.
    void SetSoundOn(bool on);

    // A ripple raised at screen point p: a touch's splash is louder than a drag's
    // trail, panned towards the side of the screen it lands on, its pitch a little
    // different each time so that a drag does not drone.
    void PlaySplash(Vec2 p, bool touch);
    void PlayPickUp(); // a counted object reaches the castaway
    void PlayThud();   // a log lands in its slot
    void PlayChime();  // a step is done
    void PlayTune();   // the day is done and its popup opens
    void PlayCrunch(); // a coconut is eaten

private:
    friend struct engine::Fields<SoundManager>;
    void Apply();
    static void PlayOne(const engine::Ref<engine::AudioSource>& source);

    engine::Ref<engine::AudioListener> listener;
    engine::Ref<engine::AudioSource> splash, pickUp, thud, chime, tune, crunch;
    float touchSplashVolume = 1.0f; // factors on the splash source's volume
    float trailSplashVolume = 0.5f;
    float minSplashPitch = 0.9f, maxSplashPitch = 1.1f;
    float splashPanWidth = 0.6f; // the pan at the screen's edges, 0..1

    bool soundOn = true;
    // Its own generator: a sound's pitch must not change what the seeded game does.
    std::minstd_rand pitchRandom{1u};
};

} // namespace game

template <> struct engine::Fields<game::SoundManager> { static void Declare(TypeBuilder<game::SoundManager>& type); };
