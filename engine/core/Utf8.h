#pragma once
// UTF-8 as the engine reads and writes it, strictly: overlong forms, surrogates and code
// points past U+10FFFF are ill-formed, and each maximal ill-formed part of a text reads
// as one U+FFFD, as the Unicode standard recommends.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    struct Sequence {
        char32_t codepoint = Replacement; // Replacement when ill-formed
        std::size_t length = 1;           // bytes it takes, at least 1
        bool valid = false;
    };

    // The sequence starting at bytes[at] (at < bytes.size()). An ill-formed one covers the
    // longest start of a well-formed sequence there, or the one byte that cannot start one.
    static Sequence DecodeAt(std::string_view bytes, std::size_t at);
    // Appends codepoint (at most U+10FFFF, no surrogate) in UTF-8.
    static void Append(std::string& text, char32_t codepoint);
};

} // namespace engine
