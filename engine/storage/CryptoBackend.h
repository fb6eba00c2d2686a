#pragma once
// The cipher library under Crypto: mbedTLS (CryptoMbedTls.cpp), small enough for the
// browser and lighter on desktop than OpenSSL, whose first use maps some 3 MB. Crypto
// checks the sizes first, so the backend sees a 32-byte key, a 16-byte IV and, where the
// padding needs it, whole blocks.
#include <string>

#include "engine/storage/Crypto.h"

namespace engine {

struct CryptoBackend {
    static Crypto::Result Aes256Cbc(bool encrypt, const Crypto::Bytes& input, const Crypto::Bytes& key,
                                    const Crypto::Bytes& iv, bool pkcs7);

    static Crypto::Result Failure(std::string error) {
        Crypto::Result result;
        result.error = std::move(error);
        return result;
    }
};

} // namespace engine
