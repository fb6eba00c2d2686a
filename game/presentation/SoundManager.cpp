/*
 * Plays each sound as a one-shot on its own scene source and keeps the mute switch in step with
 * the saved user data. Start and SetSoundOn both set soundOn and pass it on through Apply. A sound
 * whose source is not set is skipped silently.
 */
#include "game/presentation/SoundManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/platform/Input.h"
#include "game/data/UserDataManager.h"

namespace game {

void SoundManager::Start() {
    soundOn = UserDataManager::instance()->GetUserEtcInfo().soundOn;
    Apply();
}

void SoundManager::SetSoundOn(bool on) {
    soundOn = on;
    Apply();
    // The whole record is read, changed in one field and written back, so the other settings in it
    // are kept.
    UserEtcInfo info = UserDataManager::instance()->GetUserEtcInfo();
    info.soundOn = on;
    UserDataManager::instance()->SetUserEtcInfo(info);
}

// Without a listener in the scene the switch falls back to muting the audio as a whole.
void SoundManager::Apply() {
    if (engine::AudioListener* ears = listener.Get())
        ears->SetMuted(!soundOn);
    else
        engine::Audio::SetMuted(!soundOn);
}

void SoundManager::PlaySplash(Vec2 p, bool touch) {
    engine::AudioSource* source = splash.Get();
    if (!source) return;
    // At least 1, so that a screen width of 0 cannot cause a division by zero.
    const float width = static_cast<float>(std::max(1, engine::Input::ScreenWidth()));
    // Maps the screen to -1..1: on a width of 1000, x 750 gives 0.5, and a pan width of 0.6 makes
    // that 0.3.
    const float side = std::clamp(p.x / width * 2.0f - 1.0f, -1.0f, 1.0f);
    // The distribution needs its lower bound first, so the two fields may be set in either order.
    std::uniform_real_distribution<float> pitch(std::min(minSplashPitch, maxSplashPitch),
                                                std::max(minSplashPitch, maxSplashPitch));
    source->PlayOneShot(touch ? touchSplashVolume : trailSplashVolume, source->pitch * pitch(pitchRandom),
                        side * splashPanWidth);
}

void SoundManager::PlayOne(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->PlayOneShot(1.0f, s->pitch, s->pan);
}

void SoundManager::PlayPickUp() { PlayOne(pickUp); }
void SoundManager::PlayThud() { PlayOne(thud); }
void SoundManager::PlayChime() { PlayOne(chime); }
void SoundManager::PlayTune() { PlayOne(tune); }
void SoundManager::PlayCrunch() { PlayOne(crunch); }

} // namespace game

void engine::Fields<game::SoundManager>::Declare(TypeBuilder<game::SoundManager>& t) {
    t.Field("listener", &game::SoundManager::listener)
        .Field("splash", &game::SoundManager::splash)
        .Field("pickUp", &game::SoundManager::pickUp)
        .Field("thud", &game::SoundManager::thud)
        .Field("chime", &game::SoundManager::chime)
        .Field("tune", &game::SoundManager::tune)
        .Field("crunch", &game::SoundManager::crunch)
        .Field("touchSplashVolume", &game::SoundManager::touchSplashVolume)
        .Field("trailSplashVolume", &game::SoundManager::trailSplashVolume)
        .Field("minSplashPitch", &game::SoundManager::minSplashPitch)
        .Field("maxSplashPitch", &game::SoundManager::maxSplashPitch)
        .Field("splashPanWidth", &game::SoundManager::splashPanWidth);
}
