#pragma once
// A picture of what the renderer drew, on the CPU side.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, first row at the top, alpha 255

    // Writes a PNG file; false with the reason in error.
    bool SavePng(const std::string& path, std::string& error) const;
};

} // namespace engine
