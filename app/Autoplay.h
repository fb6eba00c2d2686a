#pragma once
// The built-in player of --autoplay. It plays through the touch screen only, as a
// person would: each frame it looks at the screen (PlayerView), decides where a finger
// goes, and injects that finger's touches. It taps the sea just beyond what the panel
// asks for, so that the ripple pushes it into the castaway; taps behind the castaway to
// send them to the raft or the island, or drags across behind them on the long way to
// an island out of sight; holds a finger on what a touch bubble stands over until the
// bubble is gone; and presses the button of a popup.
#include <limits>
#include <optional>

#include "app/PlayerView.h"
#include "engine/scene/Component.h"

namespace app {

// Where the finger goes next: a tap, a hold, or a drag from `at` to `to`.
struct FingerMove {
    enum class Kind { Wait, Tap, Hold, Drag };
    Kind kind = Kind::Wait;
    Vec2 at;
    Vec2 to;
};

struct PlayerHabits {
    float pushOffset = 100.0f; // pixels beyond a thing, away from where it should go
    float dragWidth = 240.0f;  // pixels across of a drag behind the castaway, for a trail of ripples
    // A touch decided on one frame raises its ripple a frame later: the player aims where
    // what moves will be by then, as far on again as it came since the frame before.
    float leadFrames = 1.0f;
    float trackSpeed = 640.0f; // pixels a second: a thing that seems to move faster is another one
};

// The view as it will be `frames` frames on: each thing (and the castaway, the raft) put
// as far on again, times frames, as it moved from `before`, the view of the frame before.
// A thing is taken for the nearest of its kind in `before` within `reach` pixels; one
// without such (just come into sight) stays where it is.
PlayerView LookAhead(const PlayerView& now, const PlayerView& before, float frames, float reach);

// The raft or the island, when the day asks the castaway to reach it and it is in sight.
std::optional<Vec2> PlaceToReach(const PlayerView& view);

// The player's judgement: from what the screen shows, where to touch next. blocked: the
// castaway has come no nearer to the place to reach for a while.
FingerMove Decide(const PlayerView& view, const PlayerHabits& habits, bool blocked = false);

class Autoplay : public engine::Component {
public:
    void Update() override;

    PlayerHabits habits;
    float touchInterval = 0.3f;   // seconds between two taps on the sea
    float reactionTime = 0.4f;    // seconds a new bubble or button is on screen before the finger goes
    float holdLimit = 15.0f;      // seconds a hold may last before the finger lets go and tries again
    float dragTime = 0.3f;        // seconds a drag takes from end to end
    float stallTime = 3.0f;       // seconds without coming nearer to the place to reach: blocked
    float progressPixels = 10.0f; // what counts as coming nearer, on the screen

private:
    static constexpr int Finger = 1; // the one finger this player uses

    // Whether the castaway is blocked on the way to the place to reach; counts the frame's time.
    bool Blocked(const PlayerView& view, float dt);
    void Down(Vec2 at);
    void Up();

    enum class FingerState { Up, Tapping, Holding, Dragging };
    FingerState finger = FingerState::Up;
    Vec2 fingerAt;
    Vec2 dragFrom, dragTo;
    float wait = 1.0f;                                 // seconds until the next move
    float held = 0.0f;                                 // seconds the current hold or drag has lasted
    float promptAge = 0.0f;                            // seconds the bubble or button on screen has been seen
    float closest = std::numeric_limits<float>::max(); // pixels from the castaway to the place to reach, at best
    float stalled = 0.0f;                              // seconds since the castaway last came nearer to it
    bool unblock = false;                              // the next move should clear the way
    PlayerView seen;                                   // the screen at the frame before
};

} // namespace app
