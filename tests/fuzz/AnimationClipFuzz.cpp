// An animation clip file as the game reads it; a clip that reads is posed at its start,
// middle and end.
#include "FuzzSupport.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/JsonFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Scene scene;
    static engine::SceneObject& posed = scene.CreateObject("Posed");
    std::string error;
    const std::optional<nlohmann::json> json = engine::JsonFile::Parse(fuzz::Text(data, size), "Fuzz.json", error);
    if (!json) return 0;
    try {
        const engine::ClipHandle clip = engine::AnimationClip::Parse(*json, "Fuzz.json");
        for (const engine::AnimationTrack& track : clip->tracks)
            for (float t : {0.0f, clip->length * 0.5f, clip->length}) track.Apply(posed.transform(), t);
    } catch (const engine::LoadError&) {}
    return 0;
}
