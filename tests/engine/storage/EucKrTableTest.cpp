#include "engine/storage/EucKrTable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/TextDecoding.h"

using engine::EucKrTable;
using engine::TextDecoding;

namespace {

// The table stands in for glibc's iconv where that cannot be trusted, so it must agree
// with it on everything: every byte and pair, and a pair's shape mid-text.
TEST(EucKrTableTest, AgreesWithIconvOnEveryByteAndPair) {
    int differences = 0;
    for (int lead = 0; lead < 256 && differences < 5; ++lead) {
        for (int trail = 0; trail < 256 && differences < 5; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string table = EucKrTable::Decode(bytes), iconv = TextDecoding::DecodeEucKr(bytes);
            if (table != iconv) {
                ++differences;
                ADD_FAILURE() << "bytes " << std::hex << lead << " " << trail;
            }
        }
    }
}

TEST(EucKrTableTest, AgreesWithIconvOnTextWithBadBytes) {
    const std::string cases[] = {
        "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4", // 안녕하세요
        "\xB0\xD4\xC0\xD3 \xBD\xC3\xC0\xDB!",       // 게임 시작!
        "\xB0",                                     // a lead cut off at the end
        "A\xB0",
        "\xC9\xA1\xB0\xA1",   // a pair of the user-defined rows, then 가
        "\xB0\x41\xB0\xA1",   // a lead with an ASCII trail, then 가
        "\xFF\xB0\xA1\x80",   // bytes outside the rows around 가
        "\xA2\xE6\xA2\xE7x",  // pairs without a character in the table's holes
        "\xA4\xA1\xA4\xA2\n", // Hangul letters
    };
    for (const std::string& bytes : cases) EXPECT_EQ(EucKrTable::Decode(bytes), TextDecoding::DecodeEucKr(bytes));
    EXPECT_EQ(EucKrTable::Decode("\xBE\xC8\xB3\xE7"), "안녕");
}

} // namespace
