#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/KeyIndex.h"

using engine::KeyIndex;

namespace {

struct Item {
    uint64_t key;
};

// Keys as the physics world makes them: two ids, the lower one in the high half.
uint64_t Pair(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

} // namespace

TEST(KeyIndexTest, FindsEveryKeyAtItsPositionAndNoOther) {
    KeyIndex index;
    EXPECT_EQ(index.Find(Pair(1, 2)), KeyIndex::None) << "nothing indexed yet";

    std::vector<Item> items;
    for (uint32_t a = 0; a < 40; ++a)
        for (uint32_t b = a + 1; b < 40; b += 3) items.push_back({Pair(a, b)});
    for (uint32_t m = 1; m < 8; ++m) // ids 1024 apart share a first place in the table
        items.push_back({Pair(1024 * m + 5, 7)});
    index.Rebuild(items);
    for (size_t i = 0; i < items.size(); ++i) ASSERT_EQ(index.Find(items[i].key), i) << "key " << items[i].key;
    EXPECT_EQ(index.Find(Pair(0, 2)), KeyIndex::None);
    EXPECT_EQ(index.Find(Pair(2, 0)), KeyIndex::None);

    // Rebuilt smaller, the keys that went are gone.
    const uint64_t gone = items[3].key;
    items.resize(3);
    index.Rebuild(items);
    EXPECT_EQ(index.Find(items[2].key), 2u);
    EXPECT_EQ(index.Find(gone), KeyIndex::None);
    index.Rebuild(std::vector<Item>{});
    EXPECT_EQ(index.Find(items[0].key), KeyIndex::None);
}

// A table at most half full: a look-up of a key that is not there ends at an empty place.
TEST(KeyIndexTest, StaysAtMostHalfFullSoThatAMissingKeyIsNotFound) {
    KeyIndex index;
    std::vector<Item> items;
    for (uint32_t n = 0; n <= 70; ++n) {
        index.Rebuild(items);
        ASSERT_GE(index.Capacity(), 2 * items.size()) << n << " items";
        EXPECT_EQ(index.Find(Pair(n + 1, 0)), KeyIndex::None) << n << " items";
        if (n > 0) {
            EXPECT_EQ(index.Find(items.back().key), n - 1);
        }
        items.push_back({Pair(n, n + 1)});
    }
}
