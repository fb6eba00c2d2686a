#pragma once
// AES-256-CBC with PKCS#7 padding and one fixed initialisation vector; ciphertext as
// standard Base64. The key is 32 ASCII characters; both key and vector are settings.
#include <optional>
#include <string>

namespace game {

class AES256Cipher {
public:
    // The key and vector in force: assets/Settings/SaveData.json, unless the
    // environment's DRIFTAWAY_SAVE_KEY / DRIFTAWAY_SAVE_IV override them.
    struct Settings {
        std::string key; // 32 bytes
        std::string iv;  // 16 bytes
    };
    // nullopt, with the reason, when the settings cannot be read or are the wrong size.
    static std::optional<Settings> LoadSettings(std::string* error = nullptr);

    // Empty when the key or vector has the wrong size.
    static std::string AES_encrypt(const std::string& Input, const std::string& key, const std::string& iv);
    // nullopt for text that is not Base64 or does not decipher with this key.
    static std::optional<std::string> AES_decrypt(const std::string& Input, const std::string& key,
                                                  const std::string& iv);
};

} // namespace game
