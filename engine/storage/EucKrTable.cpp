/*
 * Turns EUC-KR bytes into UTF-8 by walking the input once and trying ASCII, then the single-byte
 * table, then the two-byte table.
 */
#include "engine/storage/EucKrTable.h"

#include <cstdint>

#include "engine/core/Utf8.h"
#include "engine/storage/TextDecoding.h"

namespace engine {

namespace {

#include "engine/storage/EucKrTable.inc"

bool InRows(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

} // namespace

std::string EucKrTable::Decode(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            text += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A zero entry means the byte alone is no character, so control goes on to the pair test.
        if (const char32_t single = EucKrSingle[lead - 0x80]) {
            Utf8::Append(text, single);
            ++i;
            continue;
        }
        const bool hasTrail = i + 1 < bytes.size();
        const auto trail = hasTrail ? static_cast<std::uint8_t>(bytes[i + 1]) : std::uint8_t{0};
        const bool pair = hasTrail && InRows(lead) && InRows(trail);
        // Rows hold 94 entries: bytes B0 A1 give 15 * 94 + 0 = 1410.
        const char32_t c = pair ? EucKrPairs[(lead - 0xA1) * 94 + (trail - 0xA1)] : 0;
        if (c) {
            Utf8::Append(text, c);
        } else {
            // As with iconv: a well-shaped pair without a character is one bad character.
            text += TextDecoding::Replacement;
        }
        // A badly shaped pair skips only its lead, so the next byte is decoded afresh.
        i += pair ? 2 : 1;
    }
    return text;
}

} // namespace engine
