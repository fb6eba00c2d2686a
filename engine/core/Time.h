#pragma once
// The clock of the running frame. Game time is in seconds and scaled by timeScale;
// inside a fixed step, deltaTime reads the fixed step.
namespace engine {

struct Time {
    // Seconds in double: a float sum of frame times is off by seconds within an hour.
    static inline double time = 0.0;              // game time at the start of this frame
    static inline float deltaTime = 0.0f;         // this frame's game time, or the fixed step inside one
    static inline float unscaledDeltaTime = 0.0f; // wall time of this frame, capped
    static inline double fixedTime = 0.0;         // game time of the last fixed step
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 0.33f; // at most this much game time of fixed steps a frame
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline int targetFrameRate = 60;
    static inline int sleepTimeout = 0; // -1: the screen never sleeps while the game runs

    static void Reset() {
        time = fixedTime = 0.0;
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

} // namespace engine
