/*
 * Encrypts or decrypts one whole buffer with AES-256-CBC through mbedTLS. The context is set up,
 * keyed for one direction and given a padding mode before the single crypt call. A failed step
 * returns a Result with an error text, and the bytes are handed over only after success.
 */
#include <mbedtls/cipher.h>

#include "engine/storage/CryptoBackend.h"

namespace engine {

namespace {

// Initialising first makes the free valid on each return path, even when setup failed.
struct CipherContext {
    mbedtls_cipher_context_t context;
    CipherContext() { mbedtls_cipher_init(&context); }
    ~CipherContext() { mbedtls_cipher_free(&context); }
};

} // namespace

Crypto::Result CryptoBackend::Aes256Cbc(bool encrypt, const Crypto::Bytes& input, const Crypto::Bytes& key,
                                        const Crypto::Bytes& iv, bool pkcs7) {
    CipherContext cipher;
    mbedtls_cipher_context_t* context = &cipher.context;
    if (mbedtls_cipher_setup(context, mbedtls_cipher_info_from_type(MBEDTLS_CIPHER_AES_256_CBC)) != 0 ||
        mbedtls_cipher_setkey(context, key.data(), static_cast<int>(key.size() * 8),
                              encrypt ? MBEDTLS_ENCRYPT : MBEDTLS_DECRYPT) != 0 ||
        mbedtls_cipher_set_padding_mode(context, pkcs7 ? MBEDTLS_PADDING_PKCS7 : MBEDTLS_PADDING_NONE) != 0)
        return Failure("cannot start AES-256-CBC");

    Crypto::Result result;
    // PKCS#7 adds 1 to 16 bytes, so 32 input bytes encrypt to 48; written then trims the spare
    // room.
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

} // namespace engine
