#include "engine/platform/Screen.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page holds the wake lock and takes it again when it is shown.
EM_JS(void, PageKeepAwake, (int awake), {
    if (Module['keepScreenAwake']) Module['keepScreenAwake'](Boolean(awake));
});
#else
#include <SDL.h>
#endif

namespace engine {

void Screen::KeepAwake(bool awake) {
#if defined(__EMSCRIPTEN__)
    PageKeepAwake(awake ? 1 : 0);
#else
    // Nothing where no display was opened.
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
#endif
}

} // namespace engine
