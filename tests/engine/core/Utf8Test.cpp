/*
 * Tests UTF-8 decoding and writing on tables of byte strings. Well-formed sequences must decode
 * and be written back to the same bytes; ill-formed ones must give the replacement character and
 * the number of bytes it covers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8Test, DecodesEachWellFormedLengthAndTheEdgesOfTheRange) {
    struct Case {
        std::string bytes;
        char32_t codepoint;
    };
    // The cases sit where the length changes (0x7F and 0x80, 0x7FF and 0x800), on both sides of
    // the surrogates, and at the last code point.
    const Case cases[] = {
        {"A", U'A'},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEC\x95\x88", U'안'},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\x9F\x8C\x8A", U'🌊'},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Case& c : cases) {
        // The added "z" means that the decoder must find the length from the bytes and not from
        // the end of the string.
        const Utf8::Sequence sequence = Utf8::DecodeAt(c.bytes + "z", 0);
        EXPECT_TRUE(sequence.valid) << c.bytes;
        EXPECT_EQ(sequence.codepoint, c.codepoint) << c.bytes;
        EXPECT_EQ(sequence.length, c.bytes.size()) << c.bytes;

        std::string written;
        Utf8::Append(written, c.codepoint);
        EXPECT_EQ(written, c.bytes);
    }
}

TEST(Utf8Test, AnIllFormedPartIsOneReplacementOverTheStartOfASequenceItHolds) {
    struct Case {
        std::string bytes;
        std::size_t length; // the bytes the one U+FFFD stands for
    };
    // A sequence counts only as far as its bytes could still begin a valid one. E2 82 could, so
    // both are covered and a following "A" is left for the next decode. After F0 the second byte
    // must be 90 or more, so F0 8F stops after one. The "A" stands in its own literal because it
    // would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"\x80", 1},
        {"\xBF", 1}, // continuation bytes
        {"\xC0\xAF", 1},
        {"\xC1\xBF", 1}, // overlong two-byte leads
        {"\xE0\x9F\xBF", 1},
        {"\xF0\x8F\xBF\xBF", 1}, // overlong three and four bytes
        {"\xED\xA0\x80", 1},     // surrogate U+D800
        {"\xF4\x90\x80\x80", 1}, // past U+10FFFF
        {"\xF5\x80\x80\x80", 1},
        {"\xF7\xBF\xBF\xBF", 1},
        {"\xFF", 1},
        {"\xC3", 1},
        {"\xE2\x82", 2},
        {"\xF0\x9F\x8C", 3}, // cut at the end
        {"\xE2\x82"
         "A",
         2}, // cut before ASCII
    };
    for (const Case& c : cases) {
        const Utf8::Sequence sequence = Utf8::DecodeAt(c.bytes, 0);
        // Printed escaped, as these bytes are not valid text.
        EXPECT_FALSE(sequence.valid) << testing::PrintToString(c.bytes);
        EXPECT_EQ(sequence.codepoint, Utf8::Replacement) << testing::PrintToString(c.bytes);
        EXPECT_EQ(sequence.length, c.length) << testing::PrintToString(c.bytes);
    }
}

} // namespace
