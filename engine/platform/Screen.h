#pragma once
// The device's screen, kept on while the game plays: in a browser the page's wake lock
// (which the browser lets go while the page is hidden), on a desktop the screen saver.
namespace engine {

struct Screen {
    // Whether the screen is to stay on; the game lets it sleep while paused.
    static void KeepAwake(bool awake);
};

} // namespace engine
