#pragma once
// Touches and the pointer, sampled once a frame. The mouse acts as one finger (id 0
// while its left button is held); SDL finger events are real touches. The window,
// tests and the autoplay player all feed events through the same injection calls,
// which take effect at the next BeginFrame.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // pixels from the bottom-left of the screen
    Vec2 deltaPosition; // since the last frame; for a touch that began this frame, since it began
    TouchPhase phase = TouchPhase::Began;
    // First reported this frame: true for Began, and for an Ended touch whose press and
    // release both fell between the last frame and this one (a quick tap at a low frame rate).
    bool began = true;
};

class Input {
public:
    // The frame's input stage.
    static void BeginFrame();

    // Touches down this frame, and those that ended this frame (phase Ended).
    static int TouchCount();
    static Touch GetTouch(int index);
    // The pointer: the mouse, or the first finger while one is down; it stays where
    // the last touch ended.
    static Vec2 MousePosition();
    static bool GetMouseButton();
    static bool GetMouseButtonDown();
    static bool GetMouseButtonUp();

    // Positions in pixels from the bottom-left.
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(bool down, Vec2 position);
    static void InjectFingerDown(int64_t fingerId, Vec2 position);
    static void InjectFingerMove(int64_t fingerId, Vec2 position);
    static void InjectFingerUp(int64_t fingerId, Vec2 position);

    // Releases every finger and the mouse still down, where they are: the app goes to
    // the background and their releases may never come.
    static void LiftAll();

    // The drawable size in pixels; cameras and the UI lay out against it.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // Forgets every touch and event (between tests, or when a scene is replaced).
    static void Reset();

    // One fed event, as it waits for the next BeginFrame.
    struct Event {
        enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerMove, FingerUp } kind;
        int64_t finger; // SDL's finger id; the mouse's is -1
        Vec2 position;
    };
    // The events fed since the last BeginFrame, in order: a recording keeps them, and a
    // replay drops them to feed its own in their place.
    static const std::vector<Event>& Pending() { return pending; }
    static void DropPending() { pending.clear(); }
    static void Inject(const Event& event) { pending.push_back(event); }

private:
    struct Finger {
        int64_t sourceId;
        int fingerId;
        Vec2 position;
        Vec2 previous;
        TouchPhase phase;
        bool began;
    };
    static void Apply(const Event& event);
    static int NewFingerId();
    static void FreeFingerId(int id);

    static inline std::vector<Event> pending;
    static inline std::vector<Finger> fingers;
    static inline std::vector<uint64_t> idsInUse; // bit i of word w: id 64 * w + i is taken
    static inline Vec2 pointer;
    static inline bool mouseHeld = false, mouseDown = false, mouseUp = false;
    static inline int screenWidth = 540, screenHeight = 960;
};

} // namespace engine
