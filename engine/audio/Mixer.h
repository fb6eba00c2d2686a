#pragma once
// The SDL_mixer functions the audio module calls, through one table. On the desktop the
// library is loaded when the first device opens, not at start-up: Debian's build brings
// a dozen codec libraries with it (some 4 MB of memory), which a headless run, opening
// no device, does without. The page links it in.
#include <SDL_mixer.h>

#include <string>

namespace engine::mixer {

// Kept as written: clang-format lays this list out differently at each run.
// clang-format off
#define DRIFTAWAY_MIXER_FUNCTIONS(X)                                                                   \
    X(Init) X(Quit) X(OpenAudioDevice) X(CloseAudio) X(AllocateChannels) X(QuerySpec) X(SetPostMix)     \
    X(MasterVolume) X(Volume) X(SetPanning) X(GroupChannel) X(GroupAvailable) X(GroupOldest)           \
    X(PlayChannel) X(Playing) X(GetChunk) X(HaltChannel) X(Pause) X(Resume) X(LoadWAV_RW)              \
    X(QuickLoad_RAW) X(FreeChunk)
// clang-format on

struct Functions {
#define DRIFTAWAY_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    DRIFTAWAY_MIXER_FUNCTIONS(DRIFTAWAY_MIXER_FIELD)
#undef DRIFTAWAY_MIXER_FIELD
};

// Filled by Load; call through it only once Load has succeeded (a device is open).
extern Functions fn;

// Loads the library once; false with the reason when it is not there.
bool Load(std::string& error);

} // namespace engine::mixer
