// Checks boxes of a screenshot for pixels near a colour, so that an end-to-end test
// can tell what the player would see.
//   screenshot_probe FILE CHECK...
// A CHECK is "X0,Y0,X1,Y1,RRGGBB,TOL,min=N" or "...,max=N": the number of pixels in the box
// (in 540-wide reference units from the top-left, scaled to the picture's width) whose
// channels each lie within TOL of the colour is at least or at most N. A CHECK
// "differs,OTHER,TOL,min=N" asks that at least N pixels of the whole picture have a
// channel more than TOL away from the same pixel of the picture in the file OTHER.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"

namespace {

struct Check {
    float x0, y0, x1, y1;
    int r, g, b, tolerance;
    bool atLeast;
    int count;
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

bool Parse(const std::string& text, Check& check) {
    const std::vector<std::string> parts = Split(text);
    if (parts.size() != 7 || parts[4].size() != 6 || parts[6].size() < 5) return false;
    const unsigned long colour = std::strtoul(parts[4].c_str(), nullptr, 16);
    try {
        check = {std::stof(parts[0]),
                 std::stof(parts[1]),
                 std::stof(parts[2]),
                 std::stof(parts[3]),
                 static_cast<int>(colour >> 16 & 0xff),
                 static_cast<int>(colour >> 8 & 0xff),
                 static_cast<int>(colour & 0xff),
                 std::stoi(parts[5]),
                 parts[6].compare(0, 4, "min=") == 0,
                 std::stoi(parts[6].substr(4))};
    } catch (const std::exception&) {
        return false;
    }
    return parts[6].compare(0, 4, "min=") == 0 || parts[6].compare(0, 4, "max=") == 0;
}

std::shared_ptr<engine::Texture> Load(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto picture = engine::Resources::DecodePng(bytes, error);
    if (!picture) std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return picture;
}

// "differs,OTHER,TOL,min=N": the pixels that changed from OTHER, or -1 when it cannot be compared.
int Differing(const engine::Texture& picture, const std::string& text, int& atLeast) {
    const std::vector<std::string> parts = Split(text);
    if (parts.size() != 4 || parts[3].compare(0, 4, "min=") != 0) return -1;
    const auto other = Load(parts[1].c_str());
    if (!other || other->width != picture.width || other->height != picture.height) return -1;
    const int tolerance = std::atoi(parts[2].c_str());
    atLeast = std::atoi(parts[3].c_str() + 4);
    int changed = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(picture.rgba[i + c] - other->rgba[i + c]) > tolerance) {
                ++changed;
                break;
            }
    return changed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot_probe FILE X0,Y0,X1,Y1,RRGGBB,TOL,min=N|max=N ...\n");
        return 2;
    }
    const auto picture = Load(argv[1]);
    if (!picture) return 1;
    const float scale = picture->width / 540.0f;
    int failures = 0;
    for (int a = 2; a < argc; ++a) {
        if (std::string(argv[a]).compare(0, 8, "differs,") == 0) {
            int atLeast = 0;
            const int changed = Differing(*picture, argv[a], atLeast);
            if (changed < 0) {
                std::fprintf(stderr, "cannot compare: %s\n", argv[a]);
                return 2;
            }
            if (changed < atLeast) {
                std::fprintf(stderr, "%s: %d pixels differ\n", argv[a], changed);
                ++failures;
            }
            continue;
        }
        Check check{};
        if (!Parse(argv[a], check)) {
            std::fprintf(stderr, "not a check: %s\n", argv[a]);
            return 2;
        }
        int found = 0;
        for (int y = static_cast<int>(check.y0 * scale); y < static_cast<int>(check.y1 * scale); ++y)
            for (int x = static_cast<int>(check.x0 * scale); x < static_cast<int>(check.x1 * scale); ++x) {
                if (x < 0 || y < 0 || x >= picture->width || y >= picture->height) continue;
                const unsigned char* p = &picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4];
                if (std::abs(p[0] - check.r) <= check.tolerance && std::abs(p[1] - check.g) <= check.tolerance &&
                    std::abs(p[2] - check.b) <= check.tolerance)
                    ++found;
            }
        const bool ok = check.atLeast ? found >= check.count : found <= check.count;
        if (!ok) {
            std::fprintf(stderr, "%s: %d pixels match\n", argv[a], found);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
