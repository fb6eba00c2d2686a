#pragma once
// The game's sound output, on SDL_mixer: one device, opened only by a run that plays
// sound (a window, a page). A headless run never opens it and so makes no sound; every
// call below is safe while it is closed and then plays nothing. The mute, the master
// volume and the pause are kept while closed and apply once the device opens.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SoundClip;

class Audio {
public:
    // How one voice plays its clip.
    struct Voice {
        float volume = 1.0f;       // 0 silent, 1 as recorded
        float pitch = 1.0f;        // 2 an octave up and twice as fast, 0.5 an octave down
        float pan = 0.0f;          // -1 left only, 0 both sides, 1 right only
        bool loop = false;         // plays on until stopped
        bool ignoresPause = false; // plays while paused: a button's click on the pause screen
    };
    // A voice that is playing, or none (channel < 0). Goes stale by itself: once its
    // clip has ended another voice may take the channel, which the handle tells apart.
    struct Handle {
        int channel = -1;
        const void* chunk = nullptr;
        explicit operator bool() const { return channel >= 0; }
    };

    // False with the reason (no audio device, no driver). SDL_AUDIODRIVER chooses the
    // driver, e.g. "disk" to write the output to a file.
    static bool Open(std::string& error);
    static void Close();
    static bool IsOpen();
    // The device's samples a second; 0 while closed.
    static int Frequency();

    // Starts a voice of clip; none while closed, while paused (unless the voice ignores
    // the pause) or when the clip is unreadable.
    static Handle Play(SoundClip& clip, const Voice& voice);
    static void Stop(Handle handle);
    static bool IsPlaying(Handle handle);
    static void SetVolume(Handle handle, float volume);

    // Everything playing holds where it is, and nothing new starts, until resumed: the
    // game's pause and the app in the background. Voices that ignore the pause go on.
    static void SetPaused(bool paused);
    static bool IsPaused();
    // The listener: a factor on every voice (0..1), and silence while muted.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetMuted(bool muted);
    static bool IsMuted();

    // Hears what goes to the device: interleaved stereo 16-bit samples (frames of two),
    // on the audio thread, right after each buffer is mixed. Empty stops it.
    using Tap = std::function<void(const int16_t* samples, int frames)>;
    static void SetTap(Tap tap);
};

} // namespace engine
