/*
 * Turns clip JSON into shared, read-only AnimationClip objects, and applies their tracks to
 * transforms at a given time. A scene field goes through the ClipHandle codec to Load, which
 * answers from a cache or reads the file and hands it to Parse; LoadFile reaches Parse without the
 * cache. ClipReader stops at the first problem by throwing, so a half-read clip is never returned
 * or cached. Keys and events are sorted while reading, and the rotation lookup in Apply depends on
 * that order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Keyed by the full file path that Load builds. Being a function-local static, the map is created
// on first use, whatever order other statics are initialised in.
std::map<std::string, ClipHandle>& Cache() {
    static std::map<std::string, ClipHandle> clips;
    return clips;
}

// Reads one clip file, naming the key of every problem it finds.
class ClipReader {
public:
    explicit ClipReader(std::string file) : file(std::move(file)) {}

    // Does not return, so the code after a failed check can rely on the value having the right
    // kind without an else branch.
    [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
        LoadContext::Fail(FileLocation{file, "", "", key}, message);
    }

    void ExpectObject(const nlohmann::json& j, const std::string& key) const {
        if (!j.is_object()) Fail(key, "expected an object, found " + Shown(j));
    }

    // Every key of the object must be one of the known ones: a misspelt key would
    // otherwise be dropped without a word.
    void OnlyKeys(const nlohmann::json& j, const std::string& key, std::initializer_list<const char*> known) const {
        // Call ExpectObject first: in nlohmann::json, key() on an iterator over an array or a
        // plain value throws the library's own error, which would carry neither the file nor the
        // key.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end()) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                Fail(Join(key, it.key()), "unknown key (known: " + list + ")");
            }
        }
    }

    float Number(const nlohmann::json& j, const std::string& key) const {
        if (!j.is_number()) Fail(key, "expected a number, found " + Shown(j));
        const float v = j.get<float>();
        // A JSON number can be valid and still too large for a float: 1e39 becomes infinity here
        // and would spread through the slopes and poses computed from it.
        if (!std::isfinite(v)) Fail(key, "expected a finite number");
        return v;
    }

    Vec3 Vector3(const nlohmann::json& j, const std::string& key) const {
        if (!j.is_array() || j.size() != 3) Fail(key, "expected [x, y, z], found " + Shown(j));
        return {Number(j[0], key + "[0]"), Number(j[1], key + "[1]"), Number(j[2], key + "[2]")};
    }

    Quat Quaternion(const nlohmann::json& j, const std::string& key) const {
        if (!j.is_array() || j.size() != 4) Fail(key, "expected a quaternion [x, y, z, w], found " + Shown(j));
        const Quat q{Number(j[0], key + "[0]"), Number(j[1], key + "[1]"), Number(j[2], key + "[2]"),
                     Number(j[3], key + "[3]")};
        // Normalising divides by the length, so a quaternion shorter than 0.0001 has no usable
        // direction. Other lengths are accepted and scaled: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (std::sqrt(Quat::Dot(q, q)) < 1e-4f) Fail(key, "a rotation cannot be the zero quaternion");
        return q.Normalized();
    }

    std::string Text(const nlohmann::json& j, const std::string& key) const {
        if (!j.is_string()) Fail(key, "expected a text, found " + Shown(j));
        return j.get<std::string>();
    }

    // Builds the dotted key shown in messages: "tracks[0]" and "keys" give "tracks[0].keys", while
    // an empty parent, the top level, gives the child alone.
    static std::string Join(const std::string& key, const std::string& child) {
        return key.empty() ? child : key + "." + child;
    }

    std::shared_ptr<AnimationClip> Clip(const nlohmann::json& j) const {
        ExpectObject(j, "");
        OnlyKeys(j, "", {"name", "length", "loop", "tracks", "events"});
        auto clip = std::make_shared<AnimationClip>();
        // Indexing a const json object with an absent key is undefined, so contains has to come
        // before each lookup by name.
        if (j.contains("name")) clip->name = Text(j["name"], "name");
        if (!j.contains("length")) Fail("length", "missing: the clip's length in seconds");
        // Read before the events, because Event checks each event's time against the length.
        clip->length = Number(j["length"], "length");
        if (clip->length <= 0.0f) Fail("length", "must be greater than 0");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fail("loop", "expected true or false, found " + Shown(j["loop"]));
            clip->loop = j["loop"].get<bool>();
        }
        if (j.contains("tracks")) {
            const nlohmann::json& tracks = j["tracks"];
            if (!tracks.is_array()) Fail("tracks", "expected a list, found " + Shown(tracks));
            for (size_t i = 0; i < tracks.size(); ++i)
                clip->tracks.push_back(Track(tracks[i], "tracks[" + std::to_string(i) + "]"));
        }
        if (j.contains("events")) {
            const nlohmann::json& events = j["events"];
            if (!events.is_array()) Fail("events", "expected a list, found " + Shown(events));
            for (size_t i = 0; i < events.size(); ++i)
                clip->events.push_back(Event(events[i], "events[" + std::to_string(i) + "]", clip->length));
            // Stable, so events with the same time keep their order in the file.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        return clip;
    }

private:
    AnimationEvent Event(const nlohmann::json& j, const std::string& key, float length) const {
        ExpectObject(j, key);
        OnlyKeys(j, key, {"time", "method", "argument"});
        AnimationEvent e;
        if (!j.contains("time")) Fail(Join(key, "time"), "missing");
        e.time = Number(j["time"], Join(key, "time"));
        // Both ends are allowed: in a clip of length 1.5, events at 0 and at 1.5 are accepted.
        if (e.time < 0.0f || e.time > length) Fail(Join(key, "time"), "must lie within the clip (0 to its length)");
        if (!j.contains("method")) Fail(Join(key, "method"), "missing: the name of the method to call");
        e.method = Text(j["method"], Join(key, "method"));
        if (e.method.empty()) Fail(Join(key, "method"), "must not be empty");
        if (j.contains("argument")) e.argument = Text(j["argument"], Join(key, "argument"));
        return e;
    }

    // Reads the property first, since it decides the form of the keys: Rotation fills rotationKeys
    // and returns early, and the others fill one curve per axis. An omitted path stays empty,
    // which means the player's own transform.
    AnimationTrack Track(const nlohmann::json& j, const std::string& key) const {
        ExpectObject(j, key);
        OnlyKeys(j, key, {"path", "property", "interpolation", "keys"});
        AnimationTrack track;
        if (j.contains("path")) track.path = Text(j["path"], Join(key, "path"));
        if (!j.contains("property")) Fail(Join(key, "property"), "missing (position, euler, rotation or scale)");
        const std::string property = Text(j["property"], Join(key, "property"));
        bool known = false;
        for (const auto& [value, name] : EnumNames<AnimationTrack::Property>::entries)
            if (property == name) {
                track.property = value;
                known = true;
            }
        if (!known)
            Fail(Join(key, "property"), "unknown property '" + property + "' (position, euler, rotation or scale)");

        bool smooth = false;
        if (j.contains("interpolation")) {
            const std::string mode = Text(j["interpolation"], Join(key, "interpolation"));
            if (mode == "smooth")
                smooth = true;
            else if (mode != "linear")
                Fail(Join(key, "interpolation"), "unknown interpolation '" + mode + "' (linear or smooth)");
            // Rejected rather than ignored, because Apply uses Slerp for rotation keys and has no
            // smooth variant.
            if (smooth && track.property == AnimationTrack::Property::Rotation)
                Fail(Join(key, "interpolation"), "quaternion keys are always interpolated spherically; use linear");
        }

        const std::string keysKey = Join(key, "keys");
        if (!j.contains("keys")) Fail(keysKey, "missing: a track needs at least one key");
        const nlohmann::json& keys = j["keys"];
        if (!keys.is_array() || keys.empty())
            Fail(keysKey, "expected a list of at least one key, found " + Shown(keys));

        if (track.property == AnimationTrack::Property::Rotation) {
            for (size_t i = 0; i < keys.size(); ++i) {
                const std::string at = keysKey + "[" + std::to_string(i) + "]";
                ExpectObject(keys[i], at);
                // Tangents are not among the known keys here, so a rotation key that has one fails
                // instead of losing it silently.
                OnlyKeys(keys[i], at, {"time", "value"});
                if (!keys[i].contains("time")) Fail(Join(at, "time"), "missing");
                if (!keys[i].contains("value")) Fail(Join(at, "value"), "missing");
                track.rotationKeys.push_back(
                    {Number(keys[i]["time"], Join(at, "time")), Quaternion(keys[i]["value"], Join(at, "value"))});
            }
            std::stable_sort(track.rotationKeys.begin(), track.rotationKeys.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
            return track;
        }

        // Holds a whole key until all are read and sorted, because a key's default tangents depend
        // on its neighbours in time. The flags tell a tangent given as [0, 0, 0] from one that was
        // left out.
        struct VectorKey {
            float time = 0.0f;
            Vec3 value;
            bool hasIn = false, hasOut = false;
            Vec3 in, out;
        };
        std::vector<VectorKey> read;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string at = keysKey + "[" + std::to_string(i) + "]";
            ExpectObject(keys[i], at);
            OnlyKeys(keys[i], at, {"time", "value", "inTangent", "outTangent"});
            if (!keys[i].contains("time")) Fail(Join(at, "time"), "missing");
            if (!keys[i].contains("value")) Fail(Join(at, "value"), "missing");
            VectorKey k;
            k.time = Number(keys[i]["time"], Join(at, "time"));
            k.value = Vector3(keys[i]["value"], Join(at, "value"));
            if (keys[i].contains("inTangent")) {
                k.hasIn = true;
                k.in = Vector3(keys[i]["inTangent"], Join(at, "inTangent"));
            }
            if (keys[i].contains("outTangent")) {
                k.hasOut = true;
                k.out = Vector3(keys[i]["outTangent"], Join(at, "outTangent"));
            }
            read.push_back(k);
        }
        std::stable_sort(read.begin(), read.end(),
                         [](const VectorKey& a, const VectorKey& b) { return a.time < b.time; });

        const size_t n = read.size();
        for (int axis = 0; axis < 3; ++axis) {
            auto component = [axis](Vec3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
            // Change per second on this axis between two keys: from 0 at time 0 to 3 at time 1.5
            // is 2. Keys that share a time give 0, which avoids a division by zero.
            auto slope = [&](size_t a, size_t b) {
                const float dt = read[b].time - read[a].time;
                return dt > 0.0f ? (component(read[b].value) - component(read[a].value)) / dt : 0.0f;
            };
            std::vector<Keyframe> frames;
            for (size_t i = 0; i < n; ++i) {
                float in = 0.0f, out = 0.0f;
                // With smooth keys at times 0, 1 and 2 and values 0, 1 and 4, the middle key gets
                // (4 - 0) / (2 - 0) = 2 on both sides. The first and last keys keep 0.
                if (smooth) {
                    // Flat at both ends, the neighbours' slope between.
                    if (i > 0 && i + 1 < n) in = out = slope(i - 1, i + 1);
                } else {
                    // Both ends of a segment get that segment's own slope, which makes it
                    // straight. For values 0, 2, 2 at times 0, 1, 3 the middle key has 2 coming in
                    // and 0 going out.
                    if (i > 0) in = slope(i - 1, i);
                    if (i + 1 < n) out = slope(i, i + 1);
                }
                // Applied last so that a given tangent wins. Each side is separate: a key with
                // only inTangent keeps the computed slope on its way out.
                if (read[i].hasIn) in = component(read[i].in);
                if (read[i].hasOut) out = component(read[i].out);
                frames.push_back({read[i].time, component(read[i].value), in, out});
            }
            track.curves[axis] = AnimationCurve(std::move(frames));
        }
        return track;
    }

    static std::string Shown(const nlohmann::json& j) { return JsonFile::Quote(j); }

    std::string file;
};

} // namespace

// A rotation track without keys leaves the transform as it is. Before the first key the first
// value holds, and from the last key onwards the last one does.
void AnimationTrack::Apply(Transform& target, float time) const {
    if (property == Property::Rotation) {
        if (rotationKeys.empty()) return;
        Quat value = rotationKeys.front().value;
        if (time >= rotationKeys.back().time) {
            value = rotationKeys.back().value;
        } else if (time > rotationKeys.front().time) {
            // The two tests above place time after the first key and before the last, so next is
            // neither begin nor end and both neighbours exist. With keys at 0, 1 and 2, time 1.5
            // finds the key at 2 and blends halfway from the key at 1.
            auto next = std::upper_bound(rotationKeys.begin(), rotationKeys.end(), time,
                                         [](float t, const RotationKey& k) { return t < k.time; });
            const RotationKey& a = *(next - 1);
            const RotationKey& b = *next;
            const float span = b.time - a.time;
            value = span > 0.0f ? Quat::Slerp(a.value, b.value, (time - a.time) / span) : b.value;
        }
        target.SetLocalRotation(value);
        return;
    }
    const Vec3 v{curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
    switch (property) {
    case Property::Position: target.SetLocalPosition(v); break;
    case Property::Euler: target.SetLocalEulerAngles(v); break;
    case Property::Scale: target.SetLocalScale(v); break;
    // Rotation has already returned above; the case is here so that the switch names every
    // property.
    case Property::Rotation: break;
    }
}

// The file name is used only to label errors; nothing is read from disk here.
std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& json, const std::string& file) {
    return ClipReader(file).Clip(json);
}

std::shared_ptr<const AnimationClip> AnimationClip::LoadFile(const std::string& filePath) {
    // Binary mode hands the parser the file's bytes as they are, with no line-ending translation.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) LoadContext::Fail(FileLocation{filePath, "", "", ""}, "cannot read the clip file");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<nlohmann::json> json = JsonFile::Parse(text.str(), filePath, error);
    if (!json) throw LoadError(error);
    return Parse(*json, filePath);
}

// "Character/Idle" becomes "Animations/Character/Idle.json" under the asset folder. The clip is
// stored only after Parse succeeds, so a file that failed is read again on the next call.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& assetPath) {
    const std::string relative = "Animations/" + assetPath + ".json";
    const std::string file = Assets::FullPath(relative).string();
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string error;
    const std::optional<nlohmann::json> json = JsonFile::Read(relative, error);
    if (!json) throw LoadError(error);
    ClipHandle clip = Parse(*json, file);
    cache[file] = clip;
    return clip;
}

// Clips still held through a handle stay alive and unchanged. Only later calls to Load read the
// files again, and they return new objects.
void AnimationClip::ClearCache() { Cache().clear(); }

// Null in the scene means no clip and clears the handle.
void FieldCodec<ClipHandle>::Read(ClipHandle& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) detail::WrongKind(c, "a clip path under Animations (\"Character/Idle\")", j);
    const std::string path = j.get<std::string>();
    try {
        v = AnimationClip::Load(path);
    } catch (const LoadError& e) {
        // Reported again through the scene's context, so the message has the clip path as the
        // scene wrote it along with the clip file's own error.
        c.Fail("animation clip '" + path + "': " + e.what());
    }
}

} // namespace engine
