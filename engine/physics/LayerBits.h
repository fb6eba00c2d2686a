#pragma once
// The broadphase's pair filter written into Bullet's own proxy fields, so that a
// candidate pair is judged by Bullet's two ANDs without a visit to either object: a pair
// meets when each side's group has a bit in the other's mask.
//
// Layers that meet the same layers share a class. A class has one bit for its static
// colliders and one for everything that moves, and a static collider's mask leaves the
// static bits out, so two static colliders never pair. With more than 16 classes the
// static colliders share the moving bits; their pairs then reach the dispatcher, which
// never measures two sleeping objects.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerBits {
public:
    using Table = std::array<uint32_t, 32>; // as ProjectSettings::layerMeets
    struct Bits {
        int group = -1;
        int mask = -1;
    };

    explicit LayerBits(const Table& meets);

    // The table the bits were made for.
    const Table& Meets() const { return table; }
    // A layer outside 0..31 meets every layer.
    Bits Of(int layer, bool isStatic) const {
        const size_t i = layer >= 0 && layer < 32 ? size_t(layer) : 32;
        return isStatic ? fixed[i] : moving[i];
    }
    // Bullet's own test of two proxies' fields.
    static bool Meet(Bits a, Bits b) { return (a.group & b.mask) != 0 && (b.group & a.mask) != 0; }

private:
    Table table;
    std::array<Bits, 33> moving, fixed; // the last for a layer outside the table
};

} // namespace engine
