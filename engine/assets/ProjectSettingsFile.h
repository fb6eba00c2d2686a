#pragma once
// Reads ProjectSettings.json of the asset folder into ProjectSettings::Current():
//   {"layers": ["Default", "UI", ...],          layer number = position, at most 32
//    "tags": ["Untagged", "MainCamera", ...],   must hold "Untagged"
//    "hiddenFromQueries": ["Ignore Raycast"],   layers that ray casts skip by default
//    "fixedStep": 0.02,                         seconds of game time per physics step
//    "targetFrameRate": 60}
// Every key is optional and keeps the default when left out; an unknown key is an error.
#include <string>
#include <string_view>

#include "engine/core/ProjectSettings.h"

namespace engine {

class ProjectSettingsFile {
public:
    static constexpr const char* Path = "ProjectSettings.json";

    // Reads, checks and applies the asset folder's file; false with a message naming
    // the file and the key, leaving the settings in force as they were.
    static bool Load(std::string& error);
    // file names the text in messages.
    static bool Parse(std::string_view text, const std::string& file, ProjectSettings& out, std::string& error);
    // Makes the settings current and sets the clock's fixed step and frame-rate target.
    static void Apply(const ProjectSettings& settings);
};

} // namespace engine
