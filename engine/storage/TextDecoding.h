#pragma once
// Turns text files of unknown origin (old Korean data files, hand-edited tables) into
// the UTF-8 the engine uses everywhere.
//
// Never fails: bytes that are not valid in the source encoding become U+FFFD and
// decoding goes on with the next byte.
#include <string>
#include <string_view>

namespace engine {

class TextDecoding {
public:
    enum class Encoding { Utf8, EucKr };

    // The UTF-8 replacement character U+FFFD.
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";

    // Drops one leading byte-order mark (EF BB BF). Each maximal ill-formed part
    // (stray continuation byte, cut sequence, overlong form, surrogate, code point
    // past U+10FFFF) becomes one U+FFFD.
    static std::string DecodeUtf8(std::string_view bytes);
    // EUC-KR (KS X 1001) through the C library's iconv (in the browser through
    // EucKrTable, which gives the same). A byte pair with a valid
    // shape but no character becomes one U+FFFD, any other bad byte one U+FFFD each.
    // Should iconv lack EUC-KR, ASCII still passes and every other byte is replaced.
    static std::string DecodeEucKr(std::string_view bytes);

    // Utf8 when the bytes start with a UTF-8 byte-order mark or are valid UTF-8
    // throughout (plain ASCII included), else EucKr.
    static Encoding Guess(std::string_view bytes);
    // Decodes with the guessed encoding.
    static std::string Decode(std::string_view bytes);
    static std::string Decode(std::string_view bytes, Encoding encoding);

    // True when the bytes (a byte-order mark included) are well-formed UTF-8.
    static bool IsValidUtf8(std::string_view bytes);
};

} // namespace engine
