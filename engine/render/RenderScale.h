#pragma once
#include <vector>

// Chooses the render scale, the fraction of the screen's pixels (along each side) that
// the scene is drawn at, from the wall time of the frames. A phone whose GPU cannot fill
// every pixel in a frame's budget gets fewer pixels; the UI is still drawn at the full
// size. Frames are judged a window at a time by their median, so one slow frame (a
// load, the collector) moves nothing. A window over budget steps down at least once, and
// as far as its pixels say when far over (a frame's cost goes with its pixels, so twice
// the budget asks for 1/sqrt(2) of the scale); a run of windows within budget steps up
// once. A step up that brings the frames over budget again doubles the windows the next
// try waits, so the scale settles instead of flickering between two steps.
namespace engine {

class RenderScaleChooser {
public:
    struct Settings {
        float minScale = 0.5f;    // the smallest fraction; 1 keeps every pixel
        float step = 0.1f;        // one step down or up
        float slowFactor = 1.25f; // a frame longer than this times the budget runs over it
        float fastFactor = 1.1f;  // a frame within this times the budget keeps to it
        int windowFrames = 30;    // frames judged together
        int upWindows = 4;        // windows within budget before a step up is tried
        int maxUpWindows = 64;    // the longest wait, after failed tries
    };

    RenderScaleChooser() = default;
    explicit RenderScaleChooser(const Settings& settings) : settings(settings) {}

    // New settings keep the scale where it is, within the new bounds.
    void SetSettings(const Settings& settings);
    // Takes one frame's wall time and the budget of a frame (both in seconds); returns
    // the scale to draw at from now on.
    float Frame(float seconds, float budget);
    float Scale() const;

private:
    Settings settings;
    int level = 0;            // steps below the full scale
    std::vector<float> times; // of the window being gathered
    int calmWindows = 0;      // windows within budget since the last change
    int upWait = 0;           // windows to wait before a step up; 0 until first needed
    bool justStepped = false; // the window after a step up is its trial
};

} // namespace engine
