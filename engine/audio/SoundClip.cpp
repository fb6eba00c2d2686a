#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Keyed by the full path, so a change of asset folder never serves an old sound. A null
// entry remembers a sound that is not there.
std::unordered_map<std::string, std::shared_ptr<SoundClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<SoundClip>> cache;
    return cache;
}

// Every clip alive, so that closing the device can take back their decoded sounds. Never
// destroyed: clips in the cache above go at exit, after any static would.
std::vector<SoundClip*>& LiveClips() {
    static auto* clips = new std::vector<SoundClip*>;
    return *clips;
}

} // namespace

SoundClip::SoundClip(std::string path, std::string encoded) : path(std::move(path)), encoded(std::move(encoded)) {
    LiveClips().push_back(this);
}

SoundClip::~SoundClip() {
    Release();
    auto& live = LiveClips();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void SoundClip::DecodeAll() {
    for (SoundClip* clip : LiveClips()) clip->Chunk(100);
}

void SoundClip::ReleaseAll() {
    for (SoundClip* clip : LiveClips()) clip->Release();
}

std::shared_ptr<SoundClip> SoundClip::Load(std::string_view path) {
    const std::string file = Assets::WithExtension(path, ".ogg");
    const std::string key = Assets::FullPath(file).string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<SoundClip> clip;
    Assets::FileRead read = Assets::ReadFile(file);
    if (read) {
        clip = std::make_shared<SoundClip>(std::string(path), std::move(*read.bytes));
        clip->Chunk(100); // now rather than at its first play, when the device is open
    } else
        Log::Info("no sound " + std::string(path) + " (" + read.error + ")");
    cache[key] = clip;
    return clip;
}

void SoundClip::ClearCache() { Cache().clear(); }

int SoundClip::PitchKey(float pitch) {
    // Beyond two octaves either way a sound is no longer itself.
    return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
}

Mix_Chunk* SoundClip::Chunk(int pitchKey) {
    if (!Audio::IsOpen() || undecodable) return nullptr;
    for (const Variant& v : variants)
        if (v.pitchKey == pitchKey) return v.chunk;

    Mix_Chunk* original = nullptr;
    for (const Variant& v : variants)
        if (v.pitchKey == 100) original = v.chunk;
    if (!original) {
        SDL_RWops* bytes = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
        original = bytes ? mixer::fn.LoadWAV_RW(bytes, 1) : nullptr;
        if (!original) {
            Log::Error("sound " + path + " does not decode (" + Mix_GetError() + ")");
            undecodable = true;
            return nullptr;
        }
        variants.push_back({100, original, {}});
        if (pitchKey == 100) return original;
    }

    // Another pitch is the sound resampled as if it had been recorded at another rate.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mixer::fn.QuerySpec(&frequency, &format, &channels);
    const int from = static_cast<int>(std::lround(frequency * (pitchKey / 100.0)));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), from, format, static_cast<Uint8>(channels), frequency);
    Variant variant{pitchKey, nullptr, {}};
    if (stream && SDL_AudioStreamPut(stream, original->abuf, static_cast<int>(original->alen)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        variant.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, variant.samples.data(), static_cast<int>(variant.samples.size()));
        variant.samples.resize(static_cast<size_t>(std::max(got, 0)));
        if (!variant.samples.empty())
            variant.chunk =
                mixer::fn.QuickLoad_RAW(variant.samples.data(), static_cast<Uint32>(variant.samples.size()));
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!variant.chunk) return original; // the sound at its own pitch beats none
    variants.push_back(std::move(variant));
    return variants.back().chunk;
}

bool SoundClip::Samples(std::vector<int16_t>& samples, float pitch) {
    Mix_Chunk* chunk = Chunk(PitchKey(pitch));
    if (!chunk) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mixer::fn.QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2) return false; // Audio opens the device so
    const auto* first = reinterpret_cast<const int16_t*>(chunk->abuf);
    samples.assign(first, first + chunk->alen / sizeof(int16_t));
    return true;
}

void SoundClip::Release() {
    // The device is closing or the clip goes: the mixer halts what still plays them.
    if (Audio::IsOpen())
        for (Variant& v : variants) mixer::fn.FreeChunk(v.chunk);
    variants.clear();
    undecodable = false;
}

} // namespace engine
