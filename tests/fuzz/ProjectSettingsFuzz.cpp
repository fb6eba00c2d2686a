// ProjectSettings.json as the game reads it; settings that read answer name look-ups.
#include "FuzzSupport.h"

#include <string>

#include "engine/assets/ProjectSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ProjectSettings settings;
    std::string error;
    if (!engine::ProjectSettingsFile::Parse(fuzz::Text(data, size), "ProjectSettings.json", settings, error)) return 0;
    for (const std::string& layer : settings.layers) settings.NameToLayer(layer);
    return 0;
}
