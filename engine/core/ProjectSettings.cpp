/*
 * Answers questions about layers and tags from the one shared settings object that Current hands
 * out, or from any other instance.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>

namespace engine {

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

// When a name is listed twice, the lowest layer wins.
int ProjectSettings::NameToLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer] : std::string();
}

uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // Unknown names and layers past 31 add nothing, as the mask has 32 bits. Names on layers 0 and
    // 3 give 1 + 8 = 9.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0 && layer < 32) mask |= 1u << layer;
    return mask;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace engine
