/*
 * Encrypts or decrypts one whole buffer with AES-256-CBC through OpenSSL's EVP calls. Init,
 * padding choice, update and final must come in that order, and the output of update and final
 * lands back to back in one buffer. A failed call turns into an error text that carries OpenSSL's
 * own reason when one is queued.
 */
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/storage/CryptoBackend.h"

namespace engine {

namespace {

// Drains OpenSSL's thread-local error queue so one failure never leaks into the
// next call's report.
std::string OpenSslFailure(const char* what) {
    std::string text = what;
    // Takes the oldest queued error, usually the one nearest the cause; with zero the text stays
    // as given.
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        std::array<char, 256> buffer{};
        ERR_error_string_n(code, buffer.data(), buffer.size());
        text += ": ";
        text += buffer.data();
    }
    ERR_clear_error();
    return text;
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

Crypto::Result CryptoBackend::Aes256Cbc(bool encrypt, const Crypto::Bytes& input, const Crypto::Bytes& key,
                                        const Crypto::Bytes& iv, bool pkcs7) {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) return Failure(OpenSslFailure("cannot create cipher context"));
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Failure(OpenSslFailure("cannot start AES-256-CBC"));
    EVP_CIPHER_CTX_set_padding(context.get(), pkcs7 ? 1 : 0);

    Crypto::Result result;
    result.bytes.resize(input.size() + Crypto::BlockSize);
    int written = 0;
    // Empty input skips update; with padding, encryption still yields one full block from final.
    if (!input.empty() && EVP_CipherUpdate(context.get(), result.bytes.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1)
        return Failure(OpenSslFailure(encrypt ? "encryption failed" : "decryption failed"));
    int finalWritten = 0;
    // When decrypting with padding, update holds back the last block until final has checked and
    // stripped it.
    if (EVP_CipherFinal_ex(context.get(), result.bytes.data() + written, &finalWritten) != 1)
        return Failure(OpenSslFailure(encrypt ? "encryption failed" : "bad padding (wrong key or damaged data)"));
    result.bytes.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    result.ok = true;
    return result;
}

} // namespace engine
