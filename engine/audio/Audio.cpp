#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace engine {

namespace {

constexpr int Frequency44k = 44100;
#ifdef __EMSCRIPTEN__
// A page mixes on its main thread, between frames that may take long on a phone: a
// longer buffer (about 43 ms) that does not run dry.
constexpr int ChunkFrames = 2048;
#else
// About 23 ms at 44.1 kHz: a splash follows its touch within two frames.
constexpr int ChunkFrames = 1024;
#endif
constexpr int Channels = 24;
// One-shots are grouped apart from loops, so that a crowd of splashes never steals
// the sea's voice.
constexpr int OneShotGroup = 0;
constexpr int LoopGroup = 1;

struct State {
    bool open = false;
    bool paused = false;
    bool muted = false;
    float master = 1.0f;
    int frequency = 0;
    Audio::Tap tap;
    std::array<bool, Channels> ignoresPause{}; // what each channel's voice was started with
};

State& Get() {
    static State state;
    return state;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void ApplyMaster() {
    const State& s = Get();
    if (s.open) mixer::fn.MasterVolume(s.muted ? 0 : MixerVolume(s.master));
}

void SDLCALL PostMix(void*, Uint8* stream, int bytes) {
    // Called under the mixer's lock, which SetTap takes too.
    const Audio::Tap& tap = Get().tap;
    if (tap) tap(reinterpret_cast<const int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(int16_t)));
}

// Balance rather than constant power: the middle plays both sides in full, as unpanned.
void SetPan(int channel, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    mixer::fn.SetPanning(channel, side(1.0f - p), side(1.0f + p));
}

} // namespace

bool Audio::Open(std::string& error) {
    State& s = Get();
    if (s.open) return true;
    if (!mixer::Load(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    mixer::fn.Init(MIX_INIT_OGG);
    // The samples stay 16-bit stereo whatever the device, so a tap reads one format.
    if (mixer::fn.OpenAudioDevice(Frequency44k, AUDIO_S16SYS, 2, ChunkFrames, nullptr,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        error = std::string("no sound: ") + Mix_GetError();
        mixer::fn.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer::fn.AllocateChannels(Channels);
    int channels = 0;
    Uint16 format = 0;
    mixer::fn.QuerySpec(&s.frequency, &format, &channels);
    s.open = true;
    ApplyMaster();
    s.ignoresPause = {};
    mixer::fn.SetPostMix(PostMix, nullptr);
    SoundClip::DecodeAll();
    return true;
}

void Audio::Close() {
    State& s = Get();
    if (!s.open) return;
    mixer::fn.SetPostMix(nullptr, nullptr);
    mixer::fn.HaltChannel(-1);
    SoundClip::ReleaseAll();
    s.open = false;
    s.frequency = 0;
    mixer::fn.CloseAudio();
    mixer::fn.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::IsOpen() { return Get().open; }
int Audio::Frequency() { return Get().frequency; }

Audio::Handle Audio::Play(SoundClip& clip, const Voice& voice) {
    State& s = Get();
    if (!s.open || (s.paused && !voice.ignoresPause)) return {};
    Mix_Chunk* chunk = clip.Chunk(SoundClip::PitchKey(voice.pitch));
    if (!chunk) return {};
    int channel = mixer::fn.GroupAvailable(-1);
    if (channel < 0) channel = mixer::fn.GroupOldest(OneShotGroup);
    if (channel < 0) return {};
    mixer::fn.HaltChannel(channel);
    // Volume and pan before it starts, so no buffer mixes it as the last voice had it.
    mixer::fn.Volume(channel, MixerVolume(voice.volume));
    SetPan(channel, voice.pan);
    mixer::fn.GroupChannel(channel, voice.loop ? LoopGroup : OneShotGroup);
    if (channel < Channels) s.ignoresPause[static_cast<size_t>(channel)] = voice.ignoresPause;
    if (mixer::fn.PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) return {};
    return {channel, chunk};
}

bool Audio::IsPlaying(Handle handle) {
    return Get().open && handle && mixer::fn.Playing(handle.channel) &&
           mixer::fn.GetChunk(handle.channel) == handle.chunk;
}

void Audio::Stop(Handle handle) {
    if (IsPlaying(handle)) mixer::fn.HaltChannel(handle.channel);
}

void Audio::SetVolume(Handle handle, float volume) {
    if (IsPlaying(handle)) mixer::fn.Volume(handle.channel, MixerVolume(volume));
}

void Audio::SetPaused(bool paused) {
    State& s = Get();
    if (s.paused == paused) return;
    s.paused = paused;
    if (!s.open) return;
    if (!paused) {
        mixer::fn.Resume(-1);
        return;
    }
    for (int channel = 0; channel < Channels; ++channel)
        if (!s.ignoresPause[static_cast<size_t>(channel)]) mixer::fn.Pause(channel);
}

bool Audio::IsPaused() { return Get().paused; }

void Audio::SetMasterVolume(float volume) {
    Get().master = std::clamp(volume, 0.0f, 1.0f);
    ApplyMaster();
}

float Audio::MasterVolume() { return Get().master; }

void Audio::SetMuted(bool muted) {
    Get().muted = muted;
    ApplyMaster();
}

bool Audio::IsMuted() { return Get().muted; }

void Audio::SetTap(Tap tap) {
    State& s = Get();
    // Taking the post-mix away waits for a buffer being mixed, so the old tap is done.
    if (s.open) mixer::fn.SetPostMix(nullptr, nullptr);
    s.tap = std::move(tap);
    if (s.open) mixer::fn.SetPostMix(PostMix, nullptr);
}

} // namespace engine
