// Checks boxes of a screenshot for pixels near a colour, so that an end-to-end test
// can tell what the player would see.
//   screenshot_probe FILE CHECK...
// A CHECK is "X0,Y0,X1,Y1,RRGGBB,TOL,min=N" or "...,max=N": the number of pixels in the box
// (in 540-wide reference units from the top-left, scaled to the picture's width) whose
// channels each lie within TOL of the colour is at least or at most N.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

bool Parse(const std::string& text, Check& check) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot_probe FILE X0,Y0,X1,Y1,RRGGBB,TOL,min=N|max=N ...\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    const auto picture = engine::Resources::DecodePng(bytes, error);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const float scale = picture->width / 540.0f;
    int failures = 0;
    for (int a = 2; a < argc; ++a) {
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
