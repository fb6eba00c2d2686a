#pragma once
// Symmetric encryption and Base64 for save data. Both are mbedTLS's, on desktop
// and in the browser: small enough for the page, and lighter on desktop than OpenSSL,
// whose first use maps some 3 MB.
//
// No function throws or aborts on bad input: every failure comes back as a Result
// with ok == false and a short error text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Crypto {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t KeySize = 32;   // AES-256 key, bytes
    static constexpr std::size_t IvSize = 16;    // CBC initialisation vector, bytes
    static constexpr std::size_t BlockSize = 16; // AES block, bytes

    enum class Padding {
        Pkcs7, // output is padded to whole blocks; the usual choice
        None,  // raw blocks: the input must already be a whole number of blocks
    };

    // Bytes on success; otherwise ok is false, bytes is empty and error says why.
    struct Result {
        bool ok = false;
        Bytes bytes;
        std::string error;

        explicit operator bool() const { return ok; }
    };

    // AES-256-CBC. key must be KeySize bytes and iv IvSize bytes, else the call fails.
    // With Pkcs7 the ciphertext is 1..16 bytes longer than the plaintext.
    static Result EncryptAes256Cbc(const Bytes& plain, const Bytes& key, const Bytes& iv,
                                   Padding padding = Padding::Pkcs7);
    // Fails on a wrong key/IV size, a length that is not a whole number of blocks, or
    // (with Pkcs7) padding that does not check out, which is what a wrong key or
    // damaged ciphertext usually produces. CBC has no integrity check: a wrong key
    // passes about once in 256 tries and yields garbage.
    static Result DecryptAes256Cbc(const Bytes& cipher, const Bytes& key, const Bytes& iv,
                                   Padding padding = Padding::Pkcs7);

    // Standard Base64 (RFC 4648 section 4) with '=' padding and no line breaks.
    static std::string EncodeBase64(const Bytes& data);
    // Strict: the length must be a multiple of 4, only the standard alphabet is
    // allowed, '=' only as the last one or two characters, and unused bits of the
    // last group must be zero. Whitespace is not skipped. "" decodes to no bytes.
    static Result DecodeBase64(std::string_view text);

    // The bytes of text as they are (UTF-8 stays UTF-8), and back.
    static Bytes ToBytes(std::string_view text);
    static std::string ToString(const Bytes& bytes);
};

} // namespace engine
