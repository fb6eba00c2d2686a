#include "engine/physics/LayerBits.h"

#include <cstddef>
#include <vector>

namespace engine {

LayerBits::LayerBits(const Table& meets) : table(meets) {
    constexpr size_t Layers = 33; // the table's 32 and one outside it
    // Two layers meet when neither row keeps the other out.
    const auto meet = [&](size_t a, size_t b) {
        return a == 32 || b == 32 || (((meets[a] >> b) & 1u) && ((meets[b] >> a) & 1u));
    };
    // A layer's class is the set of layers it meets.
    std::vector<uint64_t> classes;
    std::array<size_t, Layers> classOf{};
    for (size_t a = 0; a < Layers; ++a) {
        uint64_t met = 0;
        for (size_t b = 0; b < Layers; ++b)
            if (meet(a, b)) met |= uint64_t(1) << b;
        size_t c = 0;
        while (c < classes.size() && classes[c] != met) ++c;
        if (c == classes.size()) classes.push_back(met);
        classOf[a] = c;
    }
    const size_t count = classes.size();
    // A representative layer of each class, to ask which classes meet.
    std::vector<size_t> first(count, 0);
    for (size_t a = Layers; a-- > 0;) first[classOf[a]] = a;
    const bool split = 2 * count <= 32;
    const auto movingBit = [&](size_t c) { return uint32_t(1) << c; };
    const auto staticBit = [&](size_t c) { return split ? uint32_t(1) << (count + c) : movingBit(c); };
    for (size_t a = 0; a < Layers; ++a) {
        const size_t c = classOf[a];
        if (c >= 32) {
            // Only when all 32 layers and the one outside differ: that one meets every
            // layer that meets any.
            moving[a] = fixed[a] = {-1, -1};
            continue;
        }
        uint32_t anyMask = 0, movingMask = 0;
        for (size_t d = 0; d < count && d < 32; ++d) {
            if (!meet(first[c], first[d])) continue;
            anyMask |= movingBit(d) | staticBit(d);
            movingMask |= movingBit(d);
        }
        moving[a] = {int(movingBit(c)), int(anyMask)};
        fixed[a] = {int(staticBit(c)), int(split ? movingMask : anyMask)};
    }
}

} // namespace engine
