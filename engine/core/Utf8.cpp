/*
 * Decodes one UTF-8 sequence at a time and encodes single code points. The lead byte alone settles
 * the length and the range of the second byte; each continuation byte then adds six bits until one
 * does not fit. Neither function keeps state, so a caller walks a text by adding each returned
 * length to its position.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

Utf8::Sequence Utf8::DecodeAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    char32_t codepoint = 0;
    // Narrowing this range is enough to keep out ill-formed values: after E0, a second byte of
    // 80..9F would give a value below U+0800, which fits in two bytes.
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codepoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codepoint = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;  // overlong
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codepoint = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;  // overlong
        if (lead == 0xF4) high = 0x8F; // past U+10FFFF
    } else {
        return {}; // a continuation byte, C0, C1 or F5..FF
    }

    for (std::size_t k = 1; k < length; ++k) {
        // The k bytes before this one did fit, and the failing byte is left to start the next
        // sequence: E2 82 41 gives length 2, then 41 reads as A.
        if (at + k >= bytes.size()) return {Replacement, k, false};
        const std::uint8_t b = byte(at + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return {Replacement, k, false};
        codepoint = (codepoint << 6) | (b & 0x3Fu);
    }
    return {codepoint, length, true};
}

void Utf8::Append(std::string& text, char32_t codepoint) {
    const auto add = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (codepoint < 0x80) {
        add(codepoint);
    } else if (codepoint < 0x800) {
        add(0xC0 | (codepoint >> 6));
        add(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
        add(0xE0 | (codepoint >> 12));
        add(0x80 | ((codepoint >> 6) & 0x3F));
        add(0x80 | (codepoint & 0x3F));
    } else {
        add(0xF0 | (codepoint >> 18));
        add(0x80 | ((codepoint >> 12) & 0x3F));
        add(0x80 | ((codepoint >> 6) & 0x3F));
        add(0x80 | (codepoint & 0x3F));
    }
}

} // namespace engine
