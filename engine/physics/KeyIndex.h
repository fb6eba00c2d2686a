#pragma once
// Positions in a list by 64-bit key, for a list rebuilt whole now and then: an open-
// addressed table at most half full, so a look-up takes a probe or two.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Check.h"

namespace engine {

class KeyIndex {
public:
    static constexpr size_t None = ~size_t(0);

    // Indexes items[i].key for every i; keys are distinct and never all ones.
    template <class Item> void Rebuild(const std::vector<Item>& items) {
        size_t capacity = 16;
        while (capacity < 2 * items.size()) capacity *= 2;
        keys.assign(capacity, Empty);
        positions.resize(capacity);
        mask = capacity - 1;
        for (size_t i = 0; i < items.size(); ++i) {
            DRIFTAWAY_CHECK(items[i].key != Empty, "a key of all ones, which marks an empty place");
            size_t at = Home(items[i].key);
            while (keys[at] != Empty) at = (at + 1) & mask;
            keys[at] = items[i].key;
            positions[at] = i;
        }
    }

    // The position of key, or None.
    size_t Find(uint64_t key) const {
        if (keys.empty()) return None;
        for (size_t at = Home(key);; at = (at + 1) & mask) {
            if (keys[at] == key) return positions[at];
            if (keys[at] == Empty) return None;
        }
    }

    // Places in the table: at least twice the items, so that a probe meets an empty one.
    size_t Capacity() const { return keys.size(); }

private:
    static constexpr uint64_t Empty = ~uint64_t(0);
    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }

    std::vector<uint64_t> keys;
    std::vector<size_t> positions;
    size_t mask = 0;
};

} // namespace engine
