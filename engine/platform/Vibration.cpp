#include "engine/platform/Vibration.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A touch screen tells a phone or tablet from a desktop browser that has the call but no motor.
// The body is JavaScript, whose === clang-format would split.
// clang-format off
EM_JS(int, PageCanVibrate, (), {
    return typeof navigator.vibrate === 'function' && navigator.maxTouchPoints > 0 ? 1 : 0;
});
// clang-format on
EM_JS(void, PageVibrate, (int milliseconds), { navigator.vibrate(milliseconds); });
#endif

namespace engine {

bool Vibration::Available() {
#if defined(__EMSCRIPTEN__)
    return PageCanVibrate() != 0;
#else
    return false;
#endif
}

void Vibration::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || !Available()) return;
#if defined(__EMSCRIPTEN__)
    PageVibrate(milliseconds);
#endif
}

} // namespace engine
