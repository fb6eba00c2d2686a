// Writes engine/storage/EucKrTable.inc: what glibc's iconv makes of every EUC-KR byte
// and byte pair, so that a build whose iconv cannot be trusted (the web's) decodes the
// same. Run once on a glibc system:
//     g++ -std=c++20 -O2 -o /tmp/make_euckr_table tools/make_euckr_table.cpp
//     /tmp/make_euckr_table > engine/storage/EucKrTable.inc
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The one code point iconv makes of all of input, or 0 when it refuses it or makes more.
char32_t Convert(iconv_t converter, const std::string& input) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char32_t out[4] = {};
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(converter, &in, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
    return sizeof out - outLeft == sizeof(char32_t) ? out[0] : 0;
}

bool InRows(int b) { return b >= 0xA1 && b <= 0xFE; }

} // namespace

int main() {
    iconv_t converter = iconv_open("UTF-32LE", "EUC-KR");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "this iconv has no EUC-KR\n");
        return 1;
    }
    std::printf("// Made by tools/make_euckr_table.cpp from glibc's iconv; do not edit.\n");
    std::printf("// Single bytes 0x80 to 0xFF: their character, or 0 when they lead a pair or are bad.\n");
    std::printf("constexpr std::uint16_t EucKrSingle[128] = {\n");
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char32_t c = Convert(converter, std::string(1, static_cast<char>(b)));
        if (c > 0xFFFF) return 1;
        std::printf("%s0x%04X,%s", b % 16 == 0 ? "    " : "", static_cast<unsigned>(c), b % 16 == 15 ? "\n" : " ");
    }
    std::printf("};\n");
    std::printf("// Pairs of bytes 0xA1 to 0xFE, row by row: the character, or 0 for none.\n");
    std::printf("constexpr std::uint16_t EucKrPairs[94 * 94] = {\n");
    int column = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            const char32_t c = Convert(converter, pair);
            // The table holds only the rows; a character anywhere else would be lost.
            if (c != 0 && (!InRows(lead) || !InRows(trail))) {
                std::fprintf(stderr, "a pair outside the rows: %02X %02X\n", lead, trail);
                return 1;
            }
            if (c > 0xFFFF) return 1;
            if (!InRows(lead) || !InRows(trail)) continue;
            std::printf("%s0x%04X,%s", column == 0 ? "    " : "", static_cast<unsigned>(c), column == 11 ? "\n" : " ");
            column = (column + 1) % 12;
        }
    }
    std::printf("%s};\n", column == 0 ? "" : "\n");
    iconv_close(converter);
    return 0;
}
