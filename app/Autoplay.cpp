/*
 * Plays by injected touches, one finger at a time. Each Update reads the scene into a PlayerView,
 * advances the prompt and stall timers, then either carries on the touch under way or, once the
 * waits have run out, asks Decide for a new one. Decide and the helpers above it keep nothing
 * between frames: they judge from the views passed in, so the same views give the same move. What
 * lasts from frame to frame is in Autoplay's fields, and Down and Up must come in pairs around
 * each touch.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace app {

namespace {

using game::ObjectType;

// A tap behind `body`, against `direction`, so that the ripple pushes the body along it.
FingerMove PushTowards(Vec2 body, Vec2 direction, float offset) {
    // A zero vector has no direction to normalize. The default move is a Wait, which PushIn skips
    // and Update takes as nothing to do.
    if (direction.Length() <= 0.0f) return {};
    return {FingerMove::Kind::Tap, body - direction.Normalized() * offset, {}};
}

// The nearest thing of the kind whose far side, seen from the castaway, is on the screen.
FingerMove PushIn(const PlayerView& view, Vec2 castaway, ObjectType kind, float offset) {
    FingerMove best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const SeenThing& thing : view.things) {
        if (thing.kind != kind || !view.OnScreen(thing.at)) continue;
        const float distance = Vec2::Distance(thing.at, castaway);
        // bestDistance moves only once a tap has passed the checks below, so a near thing whose
        // tap point is off the screen does not shut out a farther one.
        if (distance >= bestDistance) continue;
        // With the thing at (500, 300), the castaway at (300, 300) and offset 100, the tap lands
        // at (600, 300) and the ripple drives the thing left.
        const FingerMove tap = PushTowards(thing.at, castaway - thing.at, offset);
        if (tap.kind == FingerMove::Kind::Wait || !view.OnScreen(tap.at)) continue;
        best = tap;
        bestDistance = distance;
    }
    return best;
}

// Null when the view has none of the kinds. The pointer goes into view.things, so it lasts no
// longer than the view; things off the screen count too.
const SeenThing* Nearest(const PlayerView& view, Vec2 to, std::initializer_list<ObjectType> kinds) {
    const SeenThing* best = nullptr;
    for (const SeenThing& thing : view.things) {
        if (std::find(kinds.begin(), kinds.end(), thing.kind) == kinds.end()) continue;
        if (!best || Vec2::Distance(thing.at, to) < Vec2::Distance(best->at, to)) best = &thing;
    }
    return best;
}

} // namespace

PlayerView LookAhead(const PlayerView& now, const PlayerView& before, float frames, float reach) {
    PlayerView ahead = now;
    auto onFrom = [&](Vec2& at, Vec2 was) {
        // A step from x 100 to 104 with frames 1 gives 108. A jump longer than reach is taken for
        // a mismatch and the position is left alone.
        if (Vec2::Distance(at, was) <= reach) at = at + (at - was) * frames;
    };
    if (ahead.castaway && before.castaway) onFrom(*ahead.castaway, *before.castaway);
    if (ahead.raft && before.raft) onFrom(*ahead.raft, *before.raft);
    for (SeenThing& thing : ahead.things) {
        const SeenThing* was = nullptr;
        for (const SeenThing& other : before.things)
            if (other.kind == thing.kind &&
                (!was || Vec2::Distance(other.at, thing.at) < Vec2::Distance(was->at, thing.at)))
                was = &other;
        if (was) onFrom(thing.at, was->at);
    }
    return ahead;
}

// Shared by Decide and Blocked, so the stall is timed against the same kind of place the pushes
// aim for.
std::optional<Vec2> PlaceToReach(const PlayerView& view) {
    const SeenStep* step = view.CurrentStep();
    if (!step || !view.castaway) return std::nullopt;
    if (step->kind == ObjectType::Raft) return view.raft;
    if (step->kind == ObjectType::Island)
        if (const SeenThing* island = Nearest(view, *view.castaway, {ObjectType::Island});
            island && view.OnScreen(island->at))
            return island->at;
    return std::nullopt;
}

FingerMove Decide(const PlayerView& view, const PlayerHabits& habits, bool blocked) {
    // Prompts come before the day's step, and are answered even when no castaway or step is in
    // view.
    if (!view.buttons.empty()) return {FingerMove::Kind::Tap, view.buttons.front(), {}};
    // The bubble stands over the foot of what it asks to hold; the finger goes on its body.
    if (view.touchBubble) {
        const SeenThing* held = Nearest(view, *view.touchBubble, {ObjectType::Tree, ObjectType::Coconut});
        return {FingerMove::Kind::Hold, held ? held->at : *view.touchBubble, {}};
    }
    const SeenStep* step = view.CurrentStep();
    if (!step || !view.castaway) return {};
    const Vec2 castaway = *view.castaway;
    switch (step->kind) {
    case ObjectType::Raft:
    case ObjectType::Island:
        if (std::optional<Vec2> place = PlaceToReach(view)) {
            // Something wedged between them: a ripple right there pushes it aside.
            if (blocked) return {FingerMove::Kind::Tap, (castaway + *place) * 0.5f, {}};
            return PushTowards(castaway, *place - castaway, habits.pushOffset);
        }
        // An island out of sight, a long way: a trail of ripples across behind the castaway,
        // against where the arrow points.
        if (step->kind == ObjectType::Island && view.arrow) {
            const FingerMove behind = PushTowards(castaway, *view.arrow, habits.pushOffset);
            // The arrow turned a quarter: for arrow (1, 0) and dragWidth 240 this is (0, 120), so
            // the drag runs from 120 above to 120 below the point behind the castaway.
            const Vec2 across = Vec2{-view.arrow->y, view.arrow->x} * (habits.dragWidth * 0.5f);
            return {FingerMove::Kind::Drag, behind.at - across, behind.at + across};
        }
        return {};
    case ObjectType::Tree:
    case ObjectType::Coconut: return {}; // the castaway walks there; a bubble comes up
    default: return PushIn(view, castaway, step->kind, habits.pushOffset);
    }
}

void Autoplay::Update() {
    const float dt = engine::Time::deltaTime;
    const PlayerView view = LookAtScreen(scene());
    // Done before any early return, so `before` is one frame old even after a long hold; the reach
    // passed to LookAhead counts on that.
    const PlayerView before = std::exchange(seen, view);
    promptAge = view.touchBubble || !view.buttons.empty() ? promptAge + dt : 0.0f;
    // Blocked answers true for a single frame, perhaps in the middle of a touch, so the answer is
    // kept until the next move uses it.
    if (Blocked(view, dt)) unblock = true;

    if (finger == FingerState::Tapping) {
        Up(); // a tap: the finger comes up in the frame after it went down
    } else if (finger == FingerState::Dragging) {
        held += dt;
        const float t = std::min(held / dragTime, 1.0f);
        fingerAt = dragFrom + (dragTo - dragFrom) * t;
        engine::Input::InjectFingerMove(Finger, fingerAt);
        if (t < 1.0f) return;
        Up();
    } else if (finger == FingerState::Holding) {
        held += dt;
        // Held until what the bubble asked for is done, or given up to try again.
        if (view.touchBubble && held < holdLimit) return;
        Up();
        // A hold sets its pause again on release; taps and drags go on with the one set when they
        // began.
        wait = reactionTime;
        return;
    }
    wait -= dt;
    if (wait > 0.0f) return;
    if ((view.touchBubble || !view.buttons.empty()) && promptAge < reactionTime) return;

    const FingerMove move = Decide(LookAhead(view, before, habits.leadFrames, habits.trackSpeed * dt), habits, unblock);
    // Neither wait nor unblock is touched here, so the question is put again in the next frame.
    if (move.kind == FingerMove::Kind::Wait) return;
    unblock = false;
    Down(move.at);
    dragFrom = move.at;
    dragTo = move.to;
    finger = move.kind == FingerMove::Kind::Hold   ? FingerState::Holding
             : move.kind == FingerMove::Kind::Drag ? FingerState::Dragging
                                                   : FingerState::Tapping;
    held = 0.0f;
    wait = move.kind == FingerMove::Kind::Hold || !view.buttons.empty() ? reactionTime : touchInterval;
}

bool Autoplay::Blocked(const PlayerView& view, float dt) {
    const std::optional<Vec2> place = PlaceToReach(view);
    if (!place || !view.castaway) {
        closest = std::numeric_limits<float>::max();
        stalled = 0.0f;
        return false;
    }
    const float distance = Vec2::Distance(*view.castaway, *place);
    // Small gains leave closest as it was, so they add up: from 200 with progressPixels 10, 195 is
    // no progress but 189 is.
    if (distance < closest - progressPixels) {
        closest = distance;
        stalled = 0.0f;
        return false;
    }
    stalled += dt;
    if (stalled < stallTime) return false;
    // Starting afresh makes the next frame's distance the new mark, so a castaway still stuck is
    // reported again only after another full stallTime.
    stalled = 0.0f;
    closest = std::numeric_limits<float>::max();
    return true;
}

void Autoplay::Down(Vec2 at) {
    fingerAt = at;
    engine::Input::InjectFingerDown(Finger, at);
}

void Autoplay::Up() {
    engine::Input::InjectFingerUp(Finger, fingerAt);
    finger = FingerState::Up;
}

} // namespace app
