/*
 * Compares the answer LayerBits gives for two proxies with a plain reading of the layer table,
 * over chosen tables, layer pairs and static or moving kinds. Tables start with all layers meeting
 * and then have bits cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/LayerBits.h"

using namespace engine;

namespace {

// Every layer meets every other, but for the listed pairs, kept apart both ways.
LayerBits::Table Apart(std::initializer_list<std::pair<int, int>> pairs) {
    LayerBits::Table table;
    table.fill(~0u);
    for (auto [a, b] : pairs) {
        // Bit b of row a says whether a meets b. A pair such as {1, 1} parts a layer from itself.
        table[size_t(a)] &= ~(1u << b);
        table[size_t(b)] &= ~(1u << a);
    }
    return table;
}

// A layer outside 0 to 31 meets everything. Otherwise both rows must agree, so one cleared bit is
// enough to part a pair.
bool TableMeets(const LayerBits::Table& t, int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return ((t[size_t(a)] >> b) & 1u) && ((t[size_t(b)] >> a) & 1u);
}

} // namespace

TEST(LayerBitsTest, TheProxiesBitsMeetExactlyAsTheLayersDo) {
    struct Case {
        const char* name;
        LayerBits::Table table;
        bool staticPairsKeptApart; // false once the classes outnumber 16
    };
    LayerBits::Table shipped = Apart({});
    shipped[5] = 1u << 3; // the map meets only the castaway
    for (int b = 0; b < 32; ++b)
        if (b != 3) shipped[size_t(b)] &= ~(1u << 5);
    LayerBits::Table oneWay = Apart({});
    oneWay[2] &= ~(1u << 7); // only one row keeps the other out
    // Layers 0 to 19 each meet themselves and 20 to 31 but not one another, which makes 20 rows
    // that all differ.
    LayerBits::Table twenty = Apart({});
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 20; ++b)
            if (a != b) twenty[size_t(a)] &= ~(1u << b);
    LayerBits::Table alone = Apart({});
    for (int a = 0; a < 32; ++a) alone[size_t(a)] &= ~(1u << a);
    const Case cases[] = {
        {"all meet", Apart({}), true},     {"shipped", shipped, true},
        {"apart one way", oneWay, true},   {"pairs apart", Apart({{1, 2}, {1, 1}, {30, 31}, {0, 31}}), true},
        {"twenty classes", twenty, false}, {"none meets itself", alone, false},
    };
    // Includes -1 and 40 from outside the table, and 19 and 20 from either side of the twenty.
    const int layers[] = {-1, 0, 1, 2, 3, 5, 7, 8, 19, 20, 30, 31, 40};
    for (const Case& c : cases) {
        const LayerBits bits(c.table);
        for (int a : layers)
            for (int b : layers)
                for (int kinds = 0; kinds < 4; ++kinds) {
                    // Counts through the four mixes: 0 is both moving, 3 both static.
                    const bool staticA = kinds & 1, staticB = kinds & 2;
                    const bool expected = TableMeets(c.table, a, b) && !(c.staticPairsKeptApart && staticA && staticB);
                    EXPECT_EQ(LayerBits::Meet(bits.Of(a, staticA), bits.Of(b, staticB)), expected)
                        << c.name << ": layers " << a << (staticA ? " static" : " moving") << " and " << b
                        << (staticB ? " static" : " moving");
                }
    }
}
