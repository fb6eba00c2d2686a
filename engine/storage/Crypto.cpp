/*
 * Runs AES-256-CBC through mbedTLS and converts between bytes and Base64 text. Encryption and
 * decryption share one routine, which checks sizes first, then sets up a cipher context, and trims
 * the output to the length actually written. The Base64 decoder accepts a single spelling for each
 * byte sequence. Failures are returned as a fresh Result, so partly produced bytes never reach the
 * caller.
 */
#include "engine/storage/Crypto.h"

#include <mbedtls/cipher.h>

#include <climits>

namespace engine {

namespace {

Crypto::Result Failure(std::string error) {
    Crypto::Result result;
    result.error = std::move(error);
    return result;
}

// Ties the mbedTLS context to a scope, so each early return after setup still frees it.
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
    // Only padded encryption takes any length; decryption and unpadded encryption work on whole
    // blocks.
    if ((padding == Crypto::Padding::None || !encrypt) && input.size() % Crypto::BlockSize != 0)
        return Failure("input length " + std::to_string(input.size()) + " is not a whole number of 16-byte blocks");
    // PKCS#7 adds at least one byte, so even an empty plaintext encrypts to 16 bytes.
    if (!encrypt && padding == Crypto::Padding::Pkcs7 && input.empty())
        return Failure("padded ciphertext cannot be empty");

    CipherContext cipher;
    mbedtls_cipher_context_t* context = &cipher.context;
    const bool pkcs7 = padding == Crypto::Padding::Pkcs7;
    // Setup must come first, as it binds the context to the cipher that the key and padding calls
    // configure. The key length is passed in bits: 32 * 8 = 256.
    if (mbedtls_cipher_setup(context, mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_256_CBC)) != 0 ||
        mbedtls_cipher_setkey(context, key.data(), static_cast<int>(key.size() * 8),
                              encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        mbedtls_cipher_set_padding_mode(context, pkcs7 ? MBEDTLS_PADDING_PKCS7 : MBEDTLS_PADDING_NONE) != 0)
        return Failure("cannot start AES-256-CBC");

    Crypto::Result result;
    // One spare block leaves room for padding: 20 bytes of plaintext get a 36-byte buffer, of
    // which 32 are written and kept.
    result.bytes.resize(input.size() + Crypto::BlockSize);
    size_t written = 0;
    const int status =
        mbedtls_cipher_crypt(context, iv.data(), iv.size(), input.data(), input.size(), result.bytes.data(), &written);
    if (status == MBEDTLS_ERR_CIPHER_INVALID_PADDING) return Failure("bad padding (wrong key or damaged data)");
    if (status != 0) return Failure(encrypt ? "encryption failed" : "decryption failed");
    result.bytes.resize(written);
    result.ok = true;
    return result;
}

constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of Base64Alphabet: 'b' gives 27. Everything else, '=' included, gives -1, and the
// decoder sorts out which error that is.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

Crypto::Result Crypto::EncryptAes256Cbc(const Bytes& plain, const Bytes& key, const Bytes& iv, Padding padding) {
    return RunAes256Cbc(true, plain, key, iv, padding);
}

Crypto::Result Crypto::DecryptAes256Cbc(const Bytes& cipher, const Bytes& key, const Bytes& iv, Padding padding) {
    return RunAes256Cbc(false, cipher, key, iv, padding);
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters, highest bits first:
// "Man" becomes "TWFu".
std::string Crypto::EncodeBase64(const Bytes& data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        text += Base64Alphabet[(group >> 18) & 63];
        text += Base64Alphabet[(group >> 12) & 63];
        text += Base64Alphabet[(group >> 6) & 63];
        text += Base64Alphabet[group & 63];
    }
    // One byte left over needs two characters and two bytes need three, with the unused low bits
    // zero; '=' fills the group to four. "M" becomes "TQ==".
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        const std::uint32_t group = data[i] << 16;
        text += Base64Alphabet[(group >> 18) & 63];
        text += Base64Alphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (data[i] << 16) | (data[i + 1] << 8);
        text += Base64Alphabet[(group >> 18) & 63];
        text += Base64Alphabet[(group >> 12) & 63];
        text += Base64Alphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

Crypto::Result Crypto::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return Failure("Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padCount = 0;
    // The length is a non-zero multiple of 4 here, so size() - 2 stays in range. At most two '='
    // count as padding; a third is met as data and refused.
    if (!text.empty() && text.back() == '=') padCount = text[text.size() - 2] == '=' ? 2 : 1;

    Result result;
    result.bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        const std::size_t dataChars = lastGroup ? 4 - padCount : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (k >= dataChars) {
                // Shifting for padding too keeps the first byte at bits 16 to 23 however many
                // characters carry data.
                group <<= 6; // padding, already known to be '='
                continue;
            }
            const int value = Base64Value(c);
            if (value < 0) {
                // Reached for text such as "TQ=a": it does not end in '=', so all four characters
                // are read as data and offset 2 fails.
                if (c == '=') return Failure("Base64 padding in the wrong place at offset " + std::to_string(i + k));
                return Failure("character outside the Base64 alphabet at offset " + std::to_string(i + k));
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        result.bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        // Two data characters yield one byte, three yield two and four yield three.
        if (dataChars >= 3) result.bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (dataChars == 4) result.bytes.push_back(static_cast<std::uint8_t>(group));
        // Non-zero leftover bits mean a second spelling of the same bytes; refuse it.
        if ((dataChars == 2 && (group & 0xFFFFu) != 0) || (dataChars == 3 && (group & 0xFFu) != 0))
            return Failure("Base64 padding bits are not zero");
    }
    result.ok = true;
    return result;
}

Crypto::Bytes Crypto::ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Crypto::ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace engine
