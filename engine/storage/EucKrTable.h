#pragma once
// EUC-KR decoded by a table made once from glibc's iconv (tools/make_euckr_table.cpp),
// for builds whose iconv cannot be trusted: the web's writes out of its buffer on bad
// input. Gives what TextDecoding::DecodeEucKr gives through glibc, byte for byte.
#include <string>
#include <string_view>

namespace engine {

class EucKrTable {
public:
    static std::string Decode(std::string_view bytes);
};

} // namespace engine
