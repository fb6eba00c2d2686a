#pragma once
// The project's layers, tags and clock, read from assets/ProjectSettings.json.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProjectSettings {
    std::vector<std::string> layers = {"Default"}; // index = layer number, at most 32
    std::vector<std::string> tags = {"Untagged"};
    uint32_t hiddenFromQueries = 0; // layers that ray casts skip unless a mask names them
    // Bit b of layerMeets[a]: colliders on layers a and b touch and report. All by default.
    std::array<uint32_t, 32> layerMeets = FullTable();
    float fixedStep = 0.02f; // seconds of game time per physics step
    int targetFrameRate = 60;

    // The settings in force; tests and the loader replace them.
    static ProjectSettings& Current();

    int NameToLayer(std::string_view name) const; // -1 when unknown
    std::string LayerToName(int layer) const;     // "" when unknown
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    // Every layer not hidden from queries.
    uint32_t DefaultQueryMask() const { return ~hiddenFromQueries; }
    bool HasTag(std::string_view tag) const;
    bool LayersMeet(int a, int b) const { return a < 0 || b < 0 || a >= 32 || b >= 32 || ((layerMeets[a] >> b) & 1u); }

private:
    static std::array<uint32_t, 32> FullTable() {
        std::array<uint32_t, 32> table;
        table.fill(~0u);
        return table;
    }
};

} // namespace engine
