/*
 * Turns queued mouse and finger events into input state that holds still for a frame. The Inject
 * calls only append to a pending list; BeginFrame retires ended touches, clears the one-frame
 * flags and then applies the list in order. A pressed mouse button is also kept as a finger, so
 * touch code sees it, and the first finger still down steers the mouse pointer. Each finger
 * carries its source's id for matching events and a small reusable id for callers.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
// The mouse's finger in the finger list; SDL's own finger ids are never negative.
constexpr int64_t MouseSource = -1;
} // namespace

int Input::NewFingerId() {
    // The lowest id not in use, as touch screens number fingers: the first clear bit,
    // found a word at a time (one word holds every finger a screen carries).
    std::size_t word = 0;
    while (word < idsInUse.size() && idsInUse[word] == ~uint64_t{0}) ++word;
    if (word == idsInUse.size()) idsInUse.push_back(0);
    // With ids 0, 1 and 3 in use the word is binary 1011, which has two ones at its low end, so
    // the new id is 2. When 64 ids fill the first word, the next is 64.
    const int bit = std::countr_one(idsInUse[word]);
    idsInUse[word] |= uint64_t{1} << bit;
    return static_cast<int>(word * 64) + bit;
}

void Input::FreeFingerId(int id) {
    const auto word = static_cast<std::size_t>(id / 64);
    if (word < idsInUse.size()) idsInUse[word] &= ~(uint64_t{1} << (id % 64));
}

void Input::Apply(const Event& e) {
    // Ended fingers are skipped, so a finger lifted and put down again within one frame gets a
    // second entry beside the ended one.
    auto find = [&](int64_t source) {
        return std::find_if(fingers.begin(), fingers.end(),
                            [source](const Finger& f) { return f.sourceId == source && f.phase != TouchPhase::Ended; });
    };
    // The finger the pointer follows: the first of those still down.
    auto lead = [&] {
        return std::find_if(fingers.begin(), fingers.end(),
                            [](const Finger& f) { return f.phase != TouchPhase::Ended; });
    };
    switch (e.kind) {
    case Event::Kind::MouseMove:
        pointer = e.position;
        if (auto f = find(MouseSource); f != fingers.end()) f->position = e.position;
        break;
    case Event::Kind::MouseDown:
    case Event::Kind::FingerDown: {
        const int64_t source = e.kind == Event::Kind::MouseDown ? MouseSource : e.finger;
        if (e.kind == Event::Kind::MouseDown) {
            mouseHeld = mouseDown = true;
        }
        // A second finger leaves the pointer with the first.
        if (e.kind == Event::Kind::MouseDown || lead() == fingers.end()) pointer = e.position;
        // A second press from a source already down adds no finger.
        if (find(source) != fingers.end()) break;
        fingers.push_back({source, NewFingerId(), e.position, e.position, TouchPhase::Began, true});
        break;
    }
    case Event::Kind::FingerMove:
        if (auto f = find(e.finger); f != fingers.end()) {
            f->position = e.position;
            if (f == lead()) pointer = e.position;
        }
        break;
    case Event::Kind::MouseUp:
    case Event::Kind::FingerUp: {
        const int64_t source = e.kind == Event::Kind::MouseUp ? MouseSource : e.finger;
        if (e.kind == Event::Kind::MouseUp) {
            // A click that starts and ends within one frame leaves both mouseDown and mouseUp set,
            // with mouseHeld false.
            mouseHeld = false;
            mouseUp = true;
        }
        if (auto f = find(source); f != fingers.end()) {
            // Tested before the phase becomes Ended, since lead passes over ended fingers. The
            // next finger still down then leads, and the pointer jumps to it when it moves.
            if (f == lead() || e.kind == Event::Kind::MouseUp) pointer = e.position;
            f->position = e.position;
            f->phase = TouchPhase::Ended;
        }
        break;
    }
    }
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone now; the rest carry on.
    std::erase_if(fingers, [](const Finger& f) {
        if (f.phase != TouchPhase::Ended) return false;
        // Freed only now, so no new touch could share the id while the ended one was still listed.
        FreeFingerId(f.fingerId);
        return true;
    });
    for (Finger& f : fingers) {
        // Set before the events are applied, so a touch's delta covers all the moves of the frame:
        // from 10 to 14 to 20 gives 10.
        f.previous = f.position;
        f.phase = TouchPhase::Stationary;
        f.began = false;
    }
    mouseDown = mouseUp = false;
    std::vector<Event> events;
    events.swap(pending);
    for (const Event& e : events) Apply(e);
    // Only the net motion counts, and only for Stationary touches: one that began or ended this
    // frame keeps that phase even if it moved.
    for (Finger& f : fingers)
        if (f.phase == TouchPhase::Stationary && !(f.position == f.previous)) f.phase = TouchPhase::Moved;
}

// A touch that ends is still reported, as Ended, in the frame it ends.
int Input::TouchCount() { return static_cast<int>(fingers.size()); }

Touch Input::GetTouch(int index) {
    // The index is a place in the list, which shifts as touches leave; fingerId is what follows a
    // touch across frames.
    if (index < 0 || index >= TouchCount()) return {};
    const Finger& f = fingers[index];
    return Touch{f.fingerId, f.position, f.position - f.previous, f.phase, f.began};
}

Vec2 Input::MousePosition() { return pointer; }
bool Input::GetMouseButton() { return mouseHeld; }
bool Input::GetMouseButtonDown() { return mouseDown; }
bool Input::GetMouseButtonUp() { return mouseUp; }

void Input::InjectMouseMove(Vec2 p) { pending.push_back({Event::Kind::MouseMove, MouseSource, p}); }
void Input::InjectMouseButton(bool down, Vec2 p) {
    pending.push_back({down ? Event::Kind::MouseDown : Event::Kind::MouseUp, MouseSource, p});
}
void Input::InjectFingerDown(int64_t id, Vec2 p) { pending.push_back({Event::Kind::FingerDown, id, p}); }
void Input::InjectFingerMove(int64_t id, Vec2 p) { pending.push_back({Event::Kind::FingerMove, id, p}); }
void Input::InjectFingerUp(int64_t id, Vec2 p) { pending.push_back({Event::Kind::FingerUp, id, p}); }

// Queues a release for whatever would still be down after the pending events; it takes effect at
// the next BeginFrame. A second call before then finds those releases and adds nothing.
void Input::LiftAll() {
    // What is down once the pending events are applied: a finger may go down in them.
    std::vector<Event> held;
    for (const Finger& f : fingers)
        if (f.phase != TouchPhase::Ended) held.push_back({Event::Kind::FingerUp, f.sourceId, f.position});
    for (const Event& e : pending) {
        const bool mouse = e.kind == Event::Kind::MouseDown || e.kind == Event::Kind::MouseUp;
        const int64_t source = mouse ? MouseSource : e.finger;
        auto same = std::find_if(held.begin(), held.end(), [source](const Event& h) { return h.finger == source; });
        if (e.kind == Event::Kind::MouseDown || e.kind == Event::Kind::FingerDown) {
            if (same == held.end()) held.push_back({Event::Kind::FingerUp, source, e.position});
        } else if (e.kind == Event::Kind::MouseUp || e.kind == Event::Kind::FingerUp) {
            if (same != held.end()) held.erase(same);
        } else if (same != held.end()) {
            // The release goes out at the last known position, so it does not move the touch.
            same->position = e.position;
        }
    }
    for (Event& up : held) {
        // A mouse entry needs MouseUp, as FingerUp would leave mouseHeld set.
        if (up.finger == MouseSource) up.kind = Event::Kind::MouseUp;
        pending.push_back(up);
    }
}

void Input::SetScreenSize(int width, int height) {
    // At least 1, so a window of no size cannot cause a division by zero in code that divides by
    // it.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}
int Input::ScreenWidth() { return screenWidth; }
int Input::ScreenHeight() { return screenHeight; }

// Drops touches without reporting them as Ended and starts finger ids from 0 again; the screen
// size stays.
void Input::Reset() {
    pending.clear();
    fingers.clear();
    idsInUse.clear();
    pointer = {};
    mouseHeld = mouseDown = mouseUp = false;
}

} // namespace engine
