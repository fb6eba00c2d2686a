#pragma once
// A sound to play: an Ogg Vorbis file under the asset folder, "Sounds/Splash" being
// Sounds/Splash.ogg. The file is read when the clip is loaded and decoded only when
// the audio device is open (so a headless run never decodes), once for each pitch
// it is played at; SDL_mixer decodes, SDL resamples for the pitch.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SoundClip {
public:
    SoundClip(std::string path, std::string encoded);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Each path is read once and shared; a missing file gives none (and one log line
    // for that path, not one per call).
    static std::shared_ptr<SoundClip> Load(std::string_view path);
    // Forgets the loaded clips; those in use stay alive with their users.
    static void ClearCache();

    const std::string& Path() const { return path; }
    // The sound as the open device plays it at that pitch: interleaved 16-bit samples,
    // Audio::Frequency() frames a second, two channels. False while the device is
    // closed or when the file does not decode.
    bool Samples(std::vector<int16_t>& samples, float pitch = 1.0f);

private:
    friend class Audio;
    // Pitches are kept in hundredths, so a random pitch makes at most a few variants.
    static int PitchKey(float pitch);
    // The decoded sound at this pitch for the open device; null when it cannot be had.
    Mix_Chunk* Chunk(int pitchKey);
    // Drops every decoded sound: the device is closing (every clip), or this clip goes.
    void Release();
    static void ReleaseAll();

    struct Variant {
        int pitchKey = 0;
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> samples; // the resampled sound's own buffer, which the chunk points into
    };
    std::string path;
    std::string encoded;
    std::vector<Variant> variants;
    bool undecodable = false; // said once; asked again after the device reopens
};

} // namespace engine
