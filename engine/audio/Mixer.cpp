/*
 * Fills the table through which the audio module reaches the mixer, either with linked-in
 * addresses or by looking names up in a library loaded at run time. The header's list macro drives
 * both ways, so a function added there is bound here too.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

namespace engine::mixer {

Functions fn;

bool Load(std::string& error) {
    static bool loaded = false;
    if (loaded) return true;
#ifdef __EMSCRIPTEN__
    (void)error; // linked in: nothing can be missing
#define DRIFTAWAY_MIXER_LINK(name) fn.name = &::Mix_##name;
    DRIFTAWAY_MIXER_FUNCTIONS(DRIFTAWAY_MIXER_LINK)
#undef DRIFTAWAY_MIXER_LINK
#else
    static void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    // The static pointer keeps the first attempt's result, so a library not found then is not
    // looked for again.
    if (!library) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    // Filled apart from fn, so a name that is not found leaves fn untouched.
    Functions found;
#define DRIFTAWAY_MIXER_FIND(name)                                                                                     \
    found.name = reinterpret_cast<decltype(found.name)>(SDL_LoadFunction(library, "Mix_" #name));                      \
    if (!found.name) {                                                                                                 \
        error = std::string("no sound: ") + SDL_GetError();                                                            \
        return false;                                                                                                  \
    }
    DRIFTAWAY_MIXER_FUNCTIONS(DRIFTAWAY_MIXER_FIND)
#undef DRIFTAWAY_MIXER_FIND
    fn = found;
#endif
    loaded = true;
    return true;
}

} // namespace engine::mixer
