#pragma once
// The program's flags.
#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1; // -1: run until the window closes
    bool hasSeed = false;
    uint32_t seed = 0;
    bool autoplay = false;
    int days = 0; // stop once this many days are played; 0: play on
    // Above 0: every frame moves the game on by this many seconds, whatever the clock
    // says, so a run's length in frames does not depend on how busy the machine is.
    float frameTime = 0.0f;
    // The time a frame moves the game on, given what the clock would have it move.
    float FrameSeconds(float clock) const { return frameTime > 0 ? frameTime : clock; }
    std::string screenshot;
    std::string stepScreenshots; // a folder for a screenshot at each day start and step advance
    std::string assets;
    std::string prefs;
    std::string events;
    std::string scene; // a scene of assets/Scenes to play instead of Main, e.g. "RenderTest"
    bool phone = false;
    bool newGame = false; // start at day 1 whatever day was saved
    std::string record;   // write the session's frames and touches to this file
    std::string replay;   // play this recording back in place of real input
    bool stats = false;   // a line a second of where the frames' time goes
    bool title = false;   // the title card and the pause button in a screenshot run; in a
                          // replay, whether its recording had them
};

// Whether a person plays at the screen, so that play starts under the title card and
// the pause button shows: not for the built-in player, a headless run or a screenshot
// run (unless --title); a replay has them when its recording had.
bool PersonAtScreen(const Options& options);

// False with a one-line error for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* HelpText();

} // namespace app
