/*
 * Plays a recording back and tells whether the run ended as it did before. Load reads and checks
 * the whole file up front, so a damaged one is refused before any frame is played. BeforeFrame
 * then feeds one recorded frame per call and returns its delta time, and Check, meant for after
 * the last frame, compares the scene's bodies with those of the end line.
 */
#include "app/Replayer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "app/Version.h"

namespace app {

namespace {

std::string Text(engine::Vec3 v) {
    std::ostringstream text;
    // Nine digits tell any two floats apart; with the default six, 1.00000012 would print as 1.
    text.precision(9);
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// Counts the touches a frame holds as Input keeps them: those down before it, and each
// down that starts a touch (a finger lifted and put down again in one frame is two).
// held becomes the fingers still down after it.
int TouchesHeld(const RecordedFrame& frame, std::set<int64_t>& held) {
    using Kind = engine::Input::Event::Kind;
    // With finger 5 down beforehand, lifting it and putting it down again gives 1 + 1 = 2, and 5
    // stays held. A second down without a lift adds nothing, as the insert fails.
    int touches = static_cast<int>(held.size());
    for (const engine::Input::Event& e : frame.touches) {
        if (e.kind == Kind::MouseDown || e.kind == Kind::FingerDown)
            touches += held.insert(e.finger).second ? 1 : 0;
        else if (e.kind == Kind::MouseUp || e.kind == Kind::FingerUp)
            held.erase(e.finger);
    }
    return touches;
}

} // namespace

bool Replayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read it";
    } else if (Read(in, error)) {
        return true;
    }
    error = "--replay " + path + ": " + error;
    return false;
}

bool Replayer::Read(std::istream& in, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    std::string line;
    header = RecordingHeader{};
    const bool read = std::getline(in, line) && ParseHeader(line, header, error);
    // Another build's header may hold other things: its version is the reason to give.
    if (!header.version.empty() && header.version != BuildVersion())
        return fail("recorded by build " + header.version + ", not one this build (" + BuildVersion() + ") can play");
    if (!read) return fail(error.empty() ? "not a recording" : error);

    frames.clear();
    bool ended = false;
    int endFrames = 0;
    // Kept across frames, because a finger may stay down for many of them.
    std::set<int64_t> held;
    for (int number = 2; std::getline(in, line); ++number) {
        const std::string at = "line " + std::to_string(number) + ": ";
        if (ended) return fail(at + "more after the recording's end");
        // The end is tried first; only a false with an empty error lets the line go on to
        // ParseFrame.
        if (ParseEnd(line, endFrames, bodies, error)) {
            ended = true;
            continue;
        }
        if (!error.empty()) return fail(at + error);
        RecordedFrame frame;
        // The recorder ends its lines with a line break, so reaching the end of the file inside a
        // bad line points to a cut.
        if (!ParseFrame(line, frame, error)) return fail(at + error + (in.eof() ? " (the file is cut short)" : ""));
        if (const int touches = TouchesHeld(frame, held); touches > MaxTouches)
            return fail(at + "a frame holding " + std::to_string(touches) +
                        " touches at once, more than a screen carries (" + std::to_string(MaxTouches) + ")");
        frames.push_back(std::move(frame));
    }
    if (!ended) return fail("truncated: it stops after " + std::to_string(frames.size()) + " frames, without its end");
    // Catches whole lines lost from the middle, which leave the other lines readable.
    if (endFrames != FrameCount())
        return fail("damaged: its end counts " + std::to_string(endFrames) + " frames, but it holds " +
                    std::to_string(frames.size()));
    next = 0;
    error.clear();
    return true;
}

float Replayer::BeforeFrame() {
    // There is no bounds check: call this at most once per loaded frame.
    const RecordedFrame& frame = frames[next++];
    // Drops real input, and must come before Inject or the recorded touches would go too.
    engine::Input::DropPending();
    for (const engine::Input::Event& e : frame.touches) engine::Input::Inject(e);
    // Every frame: a window's own resize must not move the recorded touches.
    if (frame.screen) screen = *frame.screen;
    // While no size has been recorded, Input keeps its own.
    if (screen.first > 0) engine::Input::SetScreenSize(screen.first, screen.second);
    return frame.deltaTime;
}

bool Replayer::Check(const engine::Scene& scene, std::string& difference) const {
    const std::vector<BodyPosition> now = Bodies(scene);
    // Runs to the longer list's end, so an extra or missing body is found too; the first
    // difference is the one reported.
    for (std::size_t i = 0; i < now.size() || i < bodies.size(); ++i) {
        if (i >= bodies.size()) {
            difference = "body '" + now[i].path + "' was not there when it was recorded";
            return false;
        }
        if (i >= now.size()) {
            difference = "body '" + bodies[i].path + "' of the recording is missing";
            return false;
        }
        // Positions must match exactly: 0.5 against 0.50000006 is a difference.
        if (now[i] == bodies[i]) continue;
        difference = now[i].path == bodies[i].path
                         ? "body '" + now[i].path + "' ended at " + Text(now[i].position) + ", recorded at " +
                               Text(bodies[i].position)
                         : "body '" + now[i].path + "' is where the recording had '" + bodies[i].path + "'";
        return false;
    }
    return true;
}

} // namespace app
