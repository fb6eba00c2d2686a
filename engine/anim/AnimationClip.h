#pragma once
// A clip: keyed position, rotation and scale tracks on transforms below the object
// that plays it, and events at set times. Clips are files under assets/Animations:
//
//   {
//     "name": "Climbing", "length": 1.5, "loop": false,
//     "tracks": [
//       {"path": "", "property": "position", "keys": [
//          {"time": 0, "value": [0, 0, 0]},
//          {"time": 1.5, "value": [0, 1, 0.5], "inTangent": [0, 0, 0], "outTangent": [0, 0, 0]}]},
//       {"path": "Body/Head", "property": "euler", "interpolation": "smooth", "keys": [...]},
//       {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0, 1]}]},
//       {"path": "Body", "property": "scale", "keys": [...]}
//     ],
//     "events": [{"time": 1.5, "method": "OnAnimationEnd", "argument": "Climbing"}]
//   }
//
// A track's path names a transform relative to the player's own ("" for itself).
// Properties: "position" and "scale" (local, [x, y, z]), "euler" (local rotation as
// Euler degrees, each angle keyed on its own) and "rotation" (local quaternions
// [x, y, z, w], spherically interpolated). Keys without tangents are joined by straight
// lines ("interpolation": "linear", the default) or by smooth curves ("smooth");
// tangents given on a key win. Times are seconds from the clip's start.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Transform;

struct AnimationEvent {
    float time = 0.0f;  // seconds from the clip's start, within its length
    std::string method; // called by name on every component of the player's object that has it
    std::string argument;
};

struct AnimationTrack {
    enum class Property { Position, Euler, Rotation, Scale };
    std::string path;
    Property property = Property::Position;
    std::array<AnimationCurve, 3> curves; // x, y, z: for every property but Rotation
    struct RotationKey {
        float time = 0.0f;
        Quat value;
    };
    std::vector<RotationKey> rotationKeys; // Rotation only, sorted by time

    // Sets the property of the transform to its value at time (held beyond the keys).
    void Apply(Transform& target, float time) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f; // seconds, greater than 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time

    // A clip from its file's JSON. Throws LoadError naming the file and key.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& json, const std::string& file);
    // A clip by its path under the asset folder's Animations/ without the extension
    // ("Character/Idle"), read once and shared. Throws LoadError naming the file and key.
    static std::shared_ptr<const AnimationClip> Load(const std::string& assetPath);
    // Reads a clip file at a file-system path; throws LoadError.
    static std::shared_ptr<const AnimationClip> LoadFile(const std::string& filePath);
    // Forgets the clips read so far, for when the files change.
    static void ClearCache();
};

using ClipHandle = std::shared_ptr<const AnimationClip>;

// A scene-set clip is its path under assets/Animations; the file is read (and checked)
// when the scene is read.
template <> struct FieldCodec<ClipHandle> {
    static constexpr bool HoldsReferences = false;
    static void Read(ClipHandle& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct EnumNames<AnimationTrack::Property> {
    static constexpr std::pair<AnimationTrack::Property, const char*> entries[] = {
        {AnimationTrack::Property::Position, "position"},
        {AnimationTrack::Property::Euler, "euler"},
        {AnimationTrack::Property::Rotation, "rotation"},
        {AnimationTrack::Property::Scale, "scale"}};
};

} // namespace engine
