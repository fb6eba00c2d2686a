#include "engine/storage/TextDecoding.h"

#if !defined(__EMSCRIPTEN__)
#include <iconv.h>
#endif

#include "engine/core/Utf8.h"
#include "engine/storage/EucKrTable.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

#if !defined(__EMSCRIPTEN__)
bool IsEucKrByte(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

std::string DecodeEucKrWithoutIconv(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (static_cast<std::uint8_t>(c) < 0x80)
            text += c;
        else
            text += TextDecoding::Replacement;
    }
    return text;
}
#endif

} // namespace

bool TextDecoding::IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8::Sequence sequence = Utf8::DecodeAt(bytes, i);
        if (!sequence.valid) return false;
        i += sequence.length;
    }
    return true;
}

std::string TextDecoding::DecodeUtf8(std::string_view bytes) {
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) bytes.remove_prefix(Utf8Bom.size());
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8::Sequence sequence = Utf8::DecodeAt(bytes, i);
        if (sequence.valid)
            text.append(bytes.data() + i, sequence.length);
        else
            text += Replacement;
        i += sequence.length;
    }
    return text;
}

std::string TextDecoding::DecodeEucKr(std::string_view bytes) {
#if defined(__EMSCRIPTEN__)
    return EucKrTable::Decode(bytes);
#else
    iconv_t converter = iconv_open("UTF-8", "EUC-KR");
    if (converter == reinterpret_cast<iconv_t>(-1)) return DecodeEucKrWithoutIconv(bytes);

    std::string text;
    // Two bytes of EUC-KR are at most three of UTF-8; single bytes stay single.
    std::string buffer(bytes.size() * 2 + 16, '\0');
    // iconv's interface takes char* although it never writes through the input.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        text.append(buffer.data(), buffer.size() - outLeft);
        if (converted != static_cast<std::size_t>(-1)) break;
        if (error == E2BIG) continue;

        text += Replacement;
        if (error == EINVAL) break; // a lead byte cut off at the end
        // A well-shaped pair without a character counts as one bad character, so that
        // the decoder does not fall out of step and misread the trail byte as a lead.
        const bool pair = inLeft >= 2 && IsEucKrByte(static_cast<std::uint8_t>(in[0])) &&
                          IsEucKrByte(static_cast<std::uint8_t>(in[1]));
        const std::size_t skip = pair ? 2 : 1;
        in += skip;
        inLeft -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    }
    iconv_close(converter);
    return text;
#endif
}

TextDecoding::Encoding TextDecoding::Guess(std::string_view bytes) {
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom || IsValidUtf8(bytes)) return Encoding::Utf8;
    return Encoding::EucKr;
}

std::string TextDecoding::Decode(std::string_view bytes) { return Decode(bytes, Guess(bytes)); }

std::string TextDecoding::Decode(std::string_view bytes, Encoding encoding) {
    return encoding == Encoding::Utf8 ? DecodeUtf8(bytes) : DecodeEucKr(bytes);
}

} // namespace engine
