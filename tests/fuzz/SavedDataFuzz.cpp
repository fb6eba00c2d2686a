// The saved records as the game reads them from the preference store: "GameData" is
// Base64 of the enciphered JSON of UserData, "EtcUserInfo" the JSON of UserEtcInfo. The
// JSON readers are also fed the bytes directly, which no cipher text would reach.
#include "FuzzSupport.h"

#include <cstdlib>
#include <string>

#include "engine/assets/Assets.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserData.h"
#include "game/data/UserEtcInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const game::AES256Cipher::Settings cipher = [] {
        engine::Assets::SetRoot({});
        std::string error;
        std::optional<game::AES256Cipher::Settings> settings = game::AES256Cipher::LoadSettings(&error);
        if (!settings) std::abort();
        return *settings;
    }();
    const std::string text(fuzz::Text(data, size));
    game::UserData user;
    if (std::optional<std::string> json = game::AES256Cipher::AES_decrypt(text, cipher.key, cipher.iv))
        engine::JsonRecord::FromJson(*json, user);
    engine::JsonRecord::FromJson(text, user);
    // What was read is written so that it reads back the same.
    game::UserData again;
    const std::optional<std::string> sealed = game::AES256Cipher::AES_decrypt(
        game::AES256Cipher::AES_encrypt(engine::JsonRecord::ToJson(user), cipher.key, cipher.iv), cipher.key,
        cipher.iv);
    if (!sealed || !engine::JsonRecord::FromJson(*sealed, again) || again.currentStageNo != user.currentStageNo)
        std::abort();
    game::UserEtcInfo etc;
    engine::JsonRecord::FromJson(text, etc);
    return 0;
}
