/*
 * Wraps mbedTLS for AES-256-CBC and Base64, turning library status codes into results with an
 * error text. Encryption and decryption share one routine that checks sizes before it touches the
 * library. Base64 decoding first passes a stricter check of its own, so that one byte sequence has
 * just one accepted spelling. Output buffers are made for the largest case and then cut to the
 * length the library reports.
 */
#include "engine/storage/Crypto.h"

#include <mbedtls/base64.h>
#include <mbedtls/cipher.h>

#include <climits>

namespace engine {

namespace {

Crypto::Result Failure(std::string error) {
    Crypto::Result result;
    result.error = std::move(error);
    return result;
}

// Ties the library context to a scope, so every early return after setup frees it.
struct CipherContext {
    mbedtls_cipher_context_t context;
    CipherContext() { mbedtls_cipher_init(&context); }
    ~CipherContext() { mbedtls_cipher_free(&context); }
};

Crypto::Result RunAes256Cbc(bool encrypt, const Crypto::Bytes& input, const Crypto::Bytes& key, const Crypto::Bytes& iv,
                            Crypto::Padding padding) {
    if (key.size() != Crypto::KeySize)
        return Failure("AES-256 key must be 32 bytes, got " + std::to_string(key.size()));
    if (iv.size() != Crypto::IvSize) return Failure("AES-CBC IV must be 16 bytes, got " + std::to_string(iv.size()));
    // The libraries count in int; leave room for the padding block.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - Crypto::BlockSize) return Failure("input too large");
    // Only padded encryption takes any length: 20 bytes are refused with None or when decrypting,
    // but encrypt with Pkcs7 to 32.
    if ((padding == Crypto::Padding::None || !encrypt) && input.size() % Crypto::BlockSize != 0)
        return Failure("input length " + std::to_string(input.size()) + " is not a whole number of 16-byte blocks");
    // Pkcs7 adds at least one byte, so even an empty plaintext encrypts to a whole block. Zero
    // length passes the block test above and needs its own refusal.
    if (!encrypt && padding == Crypto::Padding::Pkcs7 && input.empty())
        return Failure("padded ciphertext cannot be empty");

    CipherContext cipher;
    mbedtls_cipher_context_t* context = &cipher.context;
    const bool pkcs7 = padding == Crypto::Padding::Pkcs7;
    if (mbedtls_cipher_setup(context, mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_256_CBC)) != 0 ||
        mbedtls_cipher_setkey(context, key.data(), static_cast<int>(key.size() * 8),
                              encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        mbedtls_cipher_set_padding_mode(context, pkcs7 ? MBEDTLS_PADDING_PKCS7 : MBEDTLS_PADDING_NONE) != 0)
        return Failure("cannot start AES-256-CBC");

    Crypto::Result result;
    // One spare block covers the padding: 16 bytes of input with Pkcs7 become 32.
    result.bytes.resize(input.size() + Crypto::BlockSize);
    size_t written = 0;
    const int status =
        mbedtls_cipher_crypt(context, iv.data(), iv.size(), input.data(), input.size(), result.bytes.data(), &written);
    // Told apart from other failures because a wrong key usually shows up here, not as a library
    // fault.
    if (status == MBEDTLS_ERR_CIPHER_INVALID_PADDING) return Failure("bad padding (wrong key or damaged data)");
    if (status != 0) return Failure(encrypt ? "encryption failed" : "decryption failed");
    result.bytes.resize(written);
    result.ok = true;
    return result;
}

bool InBase64Alphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Expects a character that InBase64Alphabet accepts; anything unmatched falls through to 63, the
// value of '/'.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

// mbedTLS skips spaces and line breaks and keeps no watch on the bits under the padding,
// which would give a second spelling of the same bytes: saved text is held to one
// spelling first. "" when text is strict Base64, else why not.
std::string Base64Refusal(std::string_view text) {
    if (text.size() % 4 != 0) return "Base64 length " + std::to_string(text.size()) + " is not a multiple of 4";
    std::size_t padCount = 0;
    // The length is a non-zero multiple of 4 here, so looking two characters back stays inside the
    // text.
    if (!text.empty() && text.back() == '=') padCount = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padCount;
    for (std::size_t i = 0; i < dataChars; ++i) {
        if (InBase64Alphabet(text[i])) continue;
        // At most two trailing pads were set aside, so a third is caught here: "A===" leaves two
        // data characters and fails at offset 1.
        if (text[i] == '=') return "Base64 padding in the wrong place at offset " + std::to_string(i);
        return "character outside the Base64 alphabet at offset " + std::to_string(i);
    }
    // The last data character's bits that no byte uses: four under two pads, two under one.
    const int unused = padCount == 2 ? 0x0F : padCount == 1 ? 0x03 : 0;
    // The loop above has vetted this character. "QQ==" passes, as Q is 16 and 16 & 15 is 0; "QR=="
    // is refused, as R is 17 and leaves 1, though both would decode to the byte 0x41.
    if (padCount > 0 && (Base64Value(text[dataChars - 1]) & unused) != 0) return "Base64 padding bits are not zero";
    return {};
}

} // namespace

Crypto::Result Crypto::EncryptAes256Cbc(const Bytes& plain, const Bytes& key, const Bytes& iv, Padding padding) {
    return RunAes256Cbc(true, plain, key, iv, padding);
}

Crypto::Result Crypto::DecryptAes256Cbc(const Bytes& cipher, const Bytes& key, const Bytes& iv, Padding padding) {
    return RunAes256Cbc(false, cipher, key, iv, padding);
}

std::string Crypto::EncodeBase64(const Bytes& data) {
    // Room for mbedTLS's closing NUL, which the text then drops.
    std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &written, data.data(),
                              data.size()) != 0)
        return {};
    text.resize(written);
    return text;
}

Crypto::Result Crypto::DecodeBase64(std::string_view text) {
    if (std::string refusal = Base64Refusal(text); !refusal.empty()) return Failure(std::move(refusal));
    Result result;
    // An upper bound that ignores padding: "QQ==" reserves 3 bytes and is cut to the 1 written.
    result.bytes.resize(text.size() / 4 * 3);
    std::size_t written = 0;
    if (mbedtls_base64_decode(result.bytes.data(), result.bytes.size(), &written,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return Failure("Base64 text does not decode");
    result.bytes.resize(written);
    result.ok = true;
    return result;
}

Crypto::Bytes Crypto::ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Crypto::ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace engine
