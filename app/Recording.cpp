/*
 * Converts recordings between structs and single lines of JSON, and lists a scene's bodies for the
 * end line. The writers leave out optional keys that have nothing to say, and the parsers read a
 * missing one as its default. Parsing goes through small readers that check type and range before
 * a value is stored, so damaged input ends as false rather than as an exception or a wrapped
 * number. A key added to a writer needs its counterpart in the parser.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Scene.h"
#include "engine/storage/JsonRecord.h"

// The touches' names in a recording.
template <> struct engine::EnumNames<engine::Input::Event::Kind> {
    using Kind = engine::Input::Event::Kind;
    // These names are part of the file format: ReadTouch looks them up here, so renaming one makes
    // recordings that hold the old name unreadable.
    static constexpr std::pair<Kind, const char*> entries[] = {
        {Kind::MouseMove, "mouseMove"},   {Kind::MouseDown, "mouseDown"},   {Kind::MouseUp, "mouseUp"},
        {Kind::FingerDown, "fingerDown"}, {Kind::FingerMove, "fingerMove"}, {Kind::FingerUp, "fingerUp"},
    };
};

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using Kind = engine::Input::Event::Kind;

bool IsMouse(Kind kind) { return kind == Kind::MouseMove || kind == Kind::MouseDown || kind == Kind::MouseUp; }
// Mouse touches are written without a finger, and ReadTouch puts this number back.
constexpr int64_t MouseFinger = -1; // as Input numbers the mouse

// Widened plainly, 0.1f would be written as 0.10000000149011612.
double Written(float f) { return engine::JsonRecord::ShortestDouble(f); }

// The last argument turns exceptions off, so bad text comes back as a discarded value. Arrays and
// bare numbers are refused too, because the callers look up keys, which needs an object.
bool Parse(const std::string& line, Json& json) {
    json = Json::parse(line, nullptr, false);
    return !json.is_discarded() && json.is_object();
}
bool ReadFloat(const Json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // The range is checked while the value is still a double: 1e39 does not fit a float, and
    // casting it would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}
bool ReadInt(const Json& json, int64_t& out) {
    // Only numbers written as integers pass; 3.0 is refused.
    if (!json.is_number_integer()) return false;
    out = json.get<int64_t>();
    return true;
}

bool ReadTouch(const Json& json, engine::Input::Event& event) {
    // Looking up a missing key in a const Json is undefined, so contains has to come before each
    // lookup here.
    if (!json.is_object() || !json.contains("kind") || !json["kind"].is_string()) return false;
    const std::string name = json["kind"].get<std::string>();
    const auto& names = engine::EnumNames<Kind>::entries;
    const auto* found =
        std::find_if(std::begin(names), std::end(names), [&](const auto& k) { return name == k.second; });
    if (found == std::end(names) || !json.contains("x") || !json.contains("y")) return false;
    event.kind = found->first;
    event.finger = MouseFinger;
    if (!IsMouse(event.kind) && (!json.contains("finger") || !ReadInt(json["finger"], event.finger))) return false;
    return ReadFloat(json["x"], event.position.x) && ReadFloat(json["y"], event.position.y);
}

} // namespace

std::string HeaderLine(const RecordingHeader& header) {
    // The ordered Json type keeps keys in the order given, so the line begins with "driftaway".
    Json json = {{"driftaway", "recording"},  {"format", RecordingHeader::Format},
                 {"version", header.version}, {"seed", header.seed},
                 {"phone", header.phone},     {"autoplay", header.autoplay},
                 {"scene", header.scene}};
    // A missing day means that none was read, which ParseHeader keeps apart from any number.
    if (header.day) json["day"] = *header.day;
    if (header.title) json["title"] = true;
    return json.dump();
}

std::string FrameLine(const RecordedFrame& frame) {
    Json touches = Json::array();
    for (const engine::Input::Event& e : frame.touches) {
        Json touch = {{"kind", engine::EnumName(e.kind)}};
        if (!IsMouse(e.kind)) touch["finger"] = e.finger;
        touch["x"] = Written(e.position.x);
        touch["y"] = Written(e.position.y);
        touches.push_back(std::move(touch));
    }
    Json json = {{"dt", Written(frame.deltaTime)}, {"touches", std::move(touches)}};
    // Most of the time the size is unchanged and the key is absent; the reader then has to keep
    // the last size it saw.
    if (frame.screen) json["screen"] = {frame.screen->first, frame.screen->second};
    if (!frame.background.empty()) json["background"] = frame.background;
    return json.dump();
}

std::string EndLine(int frames, const std::vector<BodyPosition>& bodies) {
    Json list = Json::array();
    for (const BodyPosition& b : bodies)
        list.push_back({b.path, Written(b.position.x), Written(b.position.y), Written(b.position.z)});
    // Nested pairs that begin with a string become objects, so no bodies after 2 frames gives
    // {"end":{"frames":2,"bodies":[]}}.
    return Json{{"end", {{"frames", frames}, {"bodies", std::move(list)}}}}.dump();
}

bool ParseHeader(const std::string& line, RecordingHeader& header, std::string& error) {
    Json json;
    // The null default makes a missing key compare unequal instead of throwing.
    if (!Parse(line, json) || json.value("driftaway", Json()) != "recording") {
        error = "not a recording";
        return false;
    }
    const Json format = json.value("format", Json());
    const Json version = json.value("version", Json());
    if (format != RecordingHeader::Format || !version.is_string()) {
        error = "a recording in a format this build cannot read";
        return false;
    }
    // Stored before the remaining fields are checked, so that a damaged header still tells
    // Replayer::Read which build wrote it.
    header.version = version.get<std::string>();
    if (header.version.empty()) {
        error = "line 1: a recording without the version of the build that made it";
        return false;
    }
    // Read as 64 bits so that an oversized number is seen as such: a seed of 4294967296 is
    // refused, where 32 bits would wrap it to 0.
    int64_t seed = 0, day = 0;
    const Json phone = json.value("phone", Json()), autoplay = json.value("autoplay", Json());
    const Json scene = json.value("scene", Json());
    // A saved day is a day of the table: from 1 up.
    if (!json.contains("seed") || !ReadInt(json["seed"], seed) || seed < 0 || seed > UINT32_MAX ||
        !phone.is_boolean() || !autoplay.is_boolean() || !scene.is_string() ||
        (json.contains("day") && (!ReadInt(json["day"], day) || day < 1 || day > INT32_MAX)) ||
        (json.contains("title") && !json["title"].is_boolean())) {
        error = "line 1: a damaged header";
        return false;
    }
    header.seed = static_cast<uint32_t>(seed);
    header.phone = phone.get<bool>();
    header.autoplay = autoplay.get<bool>();
    header.scene = scene.get<std::string>();
    // The caller's header may hold a day from before, and a line without one must clear it.
    header.day.reset();
    if (json.contains("day")) header.day = static_cast<int>(day);
    header.title = json.value("title", false);
    return true;
}

bool ParseFrame(const std::string& line, RecordedFrame& frame, std::string& error) {
    Json json;
    frame = RecordedFrame{};
    // Set up front so that every early return below carries it; only a frame read to its end
    // clears it. After a failure the frame may be partly filled.
    error = "not a frame";
    if (!Parse(line, json) || !json.contains("dt") || !ReadFloat(json["dt"], frame.deltaTime) ||
        frame.deltaTime < 0.0f || !json.contains("touches") || !json["touches"].is_array())
        return false;
    for (const Json& touch : json["touches"]) {
        engine::Input::Event event{};
        if (!ReadTouch(touch, event)) return false;
        frame.touches.push_back(event);
    }
    if (json.contains("screen")) {
        const Json& screen = json["screen"];
        int64_t w = 0, h = 0;
        // Both sides must be at least 1 and fit an int, which makes the casts below exact.
        if (!screen.is_array() || screen.size() != 2 || !ReadInt(screen[0], w) || !ReadInt(screen[1], h) || w < 1 ||
            h < 1 || w > INT32_MAX || h > INT32_MAX)
            return false;
        frame.screen = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
    }
    if (json.contains("background")) {
        const Json& background = json["background"];
        if (!background.is_array()) return false;
        for (const Json& away : background) {
            if (!away.is_boolean()) return false;
            frame.background.push_back(away.get<bool>());
        }
    }
    error.clear();
    return true;
}

bool ParseEnd(const std::string& line, int& frames, std::vector<BodyPosition>& bodies, std::string& error) {
    error.clear();
    Json json;
    // Returning with the error still empty tells the caller to try the line as a frame. From here
    // on the line claims to be an end, so a failure has a reason.
    if (!Parse(line, json) || !json.contains("end")) return false;
    error = "a damaged end";
    const Json& end = json["end"];
    int64_t count = 0;
    if (!end.is_object() || !end.contains("frames") || !ReadInt(end["frames"], count) || count < 0 ||
        count > INT32_MAX || !end.contains("bodies") || !end["bodies"].is_array())
        return false;
    bodies.clear();
    for (const Json& body : end["bodies"]) {
        BodyPosition b;
        // A body is its path followed by x, y and z, as EndLine writes it.
        if (!body.is_array() || body.size() != 4 || !body[0].is_string() || !ReadFloat(body[1], b.position.x) ||
            !ReadFloat(body[2], b.position.y) || !ReadFloat(body[3], b.position.z))
            return false;
        b.path = body[0].get<std::string>();
        bodies.push_back(std::move(b));
    }
    // Set only once all bodies have been read, whereas bodies may hold part of a damaged list.
    frames = static_cast<int>(count);
    error.clear();
    return true;
}

// The order matters as much as the positions, since Replayer::Check compares the two lists index
// by index.
std::vector<BodyPosition> Bodies(const engine::Scene& scene) {
    std::vector<BodyPosition> bodies;
    for (const engine::RigidBody* body : scene.FindComponents<engine::RigidBody>())
        bodies.push_back({body->sceneObject().Path(), body->transform().Position()});
    return bodies;
}

} // namespace app
