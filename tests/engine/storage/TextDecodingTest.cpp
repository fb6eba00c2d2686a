#include "engine/storage/TextDecoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using engine::TextDecoding;

namespace {

// U+FFFD, spelt out so the expected strings below read plainly.
const std::string R = "\xEF\xBF\xBD";

// Bytes checked with `iconv -f UTF-8 -t EUC-KR`.
const std::string EucKrHello = "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4"; // 안녕하세요
const std::string EucKrGameStart = "\xB0\xD4\xC0\xD3 \xBD\xC3\xC0\xDB!";   // 게임 시작!

TEST(TextDecodingTest, EucKrKoreanTextDecodesToUtf8) {
    EXPECT_EQ(TextDecoding::DecodeEucKr(EucKrHello), "안녕하세요");
    EXPECT_EQ(TextDecoding::DecodeEucKr(EucKrGameStart), "게임 시작!");
    EXPECT_EQ(TextDecoding::DecodeEucKr("Day 1, Step 0"), "Day 1, Step 0");
    EXPECT_EQ(TextDecoding::DecodeEucKr(""), "");
}

TEST(TextDecodingTest, LongEucKrTextDecodesWhole) {
    std::string bytes, expected;
    for (int i = 0; i < 5000; ++i) {
        bytes += EucKrHello + "\n";
        expected += "안녕하세요\n";
    }
    EXPECT_EQ(TextDecoding::DecodeEucKr(bytes), expected);
}

TEST(TextDecodingTest, InvalidEucKrBytesBecomeReplacementAndDecodingGoesOn) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", R},
        {"a\xFF"
         "b",
         "a" + R + "b"},
        {"\xA0" + EucKrHello, R + "안녕하세요"},
        {"A\xBE", "A" + R},    // lead byte cut off at the end
        {"\xB0\x41", R + "A"}, // ASCII after a lead byte is kept
        {"\xC9\xA1"
         "x",
         R + "x"}, // well-shaped pair with no character
        {"\xFE\xFE\xBE\xC8", R + "안"},
        {"\xFF\xFF\xFF", R + R + R},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(TextDecoding::DecodeEucKr(bytes), expected);
}

TEST(TextDecodingTest, Utf8PassesThroughAndLosesOneLeadingBom) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"안녕하세요 🌊", "안녕하세요 🌊"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF안녕", "안녕"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"}, // only the first is a mark
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},             // not at the start: a character
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(TextDecoding::DecodeUtf8(bytes), expected);
}

TEST(TextDecodingTest, InvalidUtf8BecomesOneReplacementPerMaximalBadPart) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x80", R},
        {"a\xFF"
         "b",
         "a" + R + "b"},
        {"\xC0\xAF", R + R}, // overlong '/'
        {"\xC1\xBF", R + R},
        {"\xE0\x80\x80", R + R + R},         // overlong NUL
        {"\xED\xA0\x80", R + R + R},         // surrogate U+D800
        {"\xF4\x90\x80\x80", R + R + R + R}, // past U+10FFFF
        {"\xF5\x80", R + R},
        {"\xE2\x82", R}, // cut at the end
        {"\xE2\x82"
         "A",
         R + "A"}, // cut before ASCII
        {"\xF0\x9F\x8C", R},
        {"\xF0\x9F\x8C\xF0\x9F\x8C\x8A", R + "🌊"},
        {"\xEF\xBB\xBF\x80", R},                // mark stripped, bad byte kept as U+FFFD
        {"\xEC\x95\x88\xB3\xE7", "안" + R + R}, // UTF-8 then EUC-KR bytes
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(TextDecoding::DecodeUtf8(bytes), expected);
}

TEST(TextDecodingTest, GuessPicksUtf8ForBomOrValidUtf8ElseEucKr) {
    struct Case {
        std::string bytes;
        TextDecoding::Encoding expected;
    };
    const Case cases[] = {
        {"", TextDecoding::Encoding::Utf8},
        {"ascii only", TextDecoding::Encoding::Utf8},
        {"안녕하세요", TextDecoding::Encoding::Utf8},
        {"\xEF\xBB\xBF" + EucKrHello, TextDecoding::Encoding::Utf8}, // the mark wins
        {EucKrHello, TextDecoding::Encoding::EucKr},
        {EucKrGameStart, TextDecoding::Encoding::EucKr},
        {"ok \xFF", TextDecoding::Encoding::EucKr},
    };
    for (const Case& c : cases) EXPECT_EQ(TextDecoding::Guess(c.bytes), c.expected) << c.bytes;
}

TEST(TextDecodingTest, DecodeUsesTheGuessedEncoding) {
    EXPECT_EQ(TextDecoding::Decode(EucKrHello), "안녕하세요");
    EXPECT_EQ(TextDecoding::Decode("\xEF\xBB\xBF안녕하세요"), "안녕하세요");
    EXPECT_EQ(TextDecoding::Decode("안녕하세요"), "안녕하세요");
    // C8 B3 is both U+0233 in UTF-8 and 홰 in EUC-KR; a named encoding beats the guess.
    EXPECT_EQ(TextDecoding::Decode("\xC8\xB3"), "\u0233");
    EXPECT_EQ(TextDecoding::Decode("\xC8\xB3", TextDecoding::Encoding::EucKr), "홰");
    EXPECT_EQ(TextDecoding::Decode("\xBE\xC8", TextDecoding::Encoding::Utf8), R + R);
}

TEST(TextDecodingTest, ArbitraryBytesAlwaysDecodeToValidUtf8) {
    // Fixed-seed generator: the same bytes on every run.
    std::uint32_t state = 12345u;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<char>(state >> 24);
    };
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<std::size_t>(round % 40), '\0');
        for (char& c : bytes) c = next();
        EXPECT_TRUE(TextDecoding::IsValidUtf8(TextDecoding::DecodeUtf8(bytes))) << "round " << round;
        EXPECT_TRUE(TextDecoding::IsValidUtf8(TextDecoding::DecodeEucKr(bytes))) << "round " << round;
        EXPECT_TRUE(TextDecoding::IsValidUtf8(TextDecoding::Decode(bytes))) << "round " << round;
    }
}

TEST(TextDecodingTest, IsValidUtf8AcceptsOnlyWellFormedText) {
    EXPECT_TRUE(TextDecoding::IsValidUtf8(""));
    EXPECT_TRUE(TextDecoding::IsValidUtf8("\xEF\xBB\xBF안녕 🌊"));
    EXPECT_TRUE(TextDecoding::IsValidUtf8("\xF4\x8F\xBF\xBF")); // U+10FFFF
    EXPECT_FALSE(TextDecoding::IsValidUtf8("\xED\xBF\xBF"));    // surrogate
    EXPECT_FALSE(TextDecoding::IsValidUtf8("\xE0\x9F\xBF"));    // overlong
    EXPECT_FALSE(TextDecoding::IsValidUtf8("abc\xC3"));
}

} // namespace
