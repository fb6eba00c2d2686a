/*
 * Supplies the key and vector for the save data and turns text into Base64 ciphertext and back.
 * LoadSettings reads afresh on each call: the packaged JSON comes first, two environment variables
 * are laid over it, and only the merged pair is measured. The two AES functions keep no state, so
 * a text can be read back only by passing the key it was written with.
 */
#include "game/data/AES256Cipher.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/TextDecoding.h"

namespace game {

std::optional<AES256Cipher::Settings> AES256Cipher::LoadSettings(std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Settings> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    Settings settings;
    const char* file = "Settings/SaveData.json";
    // A file that cannot be read is no error yet: both texts stay empty, and the environment may
    // still supply them. Otherwise the size checks below refuse them.
    if (std::optional<std::string> text = engine::Assets::ReadText(file)) {
        // The last argument turns exceptions off, so malformed text gives a discarded value.
        // is_object must be tested first, because value() throws on anything but an object.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.value("cipherKey", nlohmann::json()).is_string() ||
            !j.value("cipherIV", nlohmann::json()).is_string())
            return fail(std::string(file) + ": needs the texts \"cipherKey\" and \"cipherIV\"");
        settings.key = j["cipherKey"].get<std::string>();
        settings.iv = j["cipherIV"].get<std::string>();
    }
    // Where each value came from, for the message.
    std::string keyFrom = file, ivFrom = file;
    // A variable that is set but empty still overrides the file, and then fails the size check
    // under its own name.
    if (const char* key = std::getenv("DRIFTAWAY_SAVE_KEY")) {
        settings.key = key;
        keyFrom = "DRIFTAWAY_SAVE_KEY";
    }
    if (const char* iv = std::getenv("DRIFTAWAY_SAVE_IV")) {
        settings.iv = iv;
        ivFrom = "DRIFTAWAY_SAVE_IV";
    }
    // Sizes only: the values themselves are never shown.
    if (settings.key.size() != engine::Crypto::KeySize)
        return fail(keyFrom + ": the save-data cipher key must be 32 bytes, not " +
                    std::to_string(settings.key.size()));
    if (settings.iv.size() != engine::Crypto::IvSize)
        return fail(ivFrom + ": the save-data initialisation vector must be 16 bytes, not " +
                    std::to_string(settings.iv.size()));
    return settings;
}

std::string AES256Cipher::AES_encrypt(const std::string& Input, const std::string& key, const std::string& iv) {
    engine::Crypto::Result sealed = engine::Crypto::EncryptAes256Cbc(
        engine::Crypto::ToBytes(Input), engine::Crypto::ToBytes(key), engine::Crypto::ToBytes(iv));
    // Padding makes even an empty Input one 16-byte block, 24 characters in Base64, so an empty
    // result can only mean failure.
    return sealed ? engine::Crypto::EncodeBase64(sealed.bytes) : std::string();
}

std::optional<std::string> AES256Cipher::AES_decrypt(const std::string& Input, const std::string& key,
                                                     const std::string& iv) {
    engine::Crypto::Result cipher = engine::Crypto::DecodeBase64(Input);
    if (!cipher) return std::nullopt;
    engine::Crypto::Result plain =
        engine::Crypto::DecryptAes256Cbc(cipher.bytes, engine::Crypto::ToBytes(key), engine::Crypto::ToBytes(iv));
    if (!plain) return std::nullopt;
    return engine::TextDecoding::DecodeUtf8(engine::Crypto::ToString(plain.bytes));
}

} // namespace game
