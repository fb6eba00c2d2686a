#pragma once
// The player's saved data in the preference store: the game record enciphered under
// "GameData", the auxiliary record in the clear under "EtcUserInfo".
#include <filesystem>

#include "engine/storage/PreferenceStore.h"
#include "game/core/ComponentSingleton.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserData.h"
#include "game/data/UserEtcInfo.h"

namespace game {

class UserDataManager : public ComponentSingleton<UserDataManager> {
public:
    static constexpr const char* GameDataKey = "GameData";
    static constexpr const char* EtcInfoKey = "EtcUserInfo";
    // Where an unreadable value is kept, so that nothing of the player's is lost.
    static constexpr const char* BackupSuffix = ".unreadable";

    // Reads both records (defaults on a first run), writes them back as needed, then
    // calls complete. Not the start-up load: a call through the base type reads nothing.
    void Load(Callback complete);
    void Save();
    void SaveEtcInfo();
    // Stores the empty text under both keys; the records in memory stay.
    static void ResetData();

    // The store's file: the user's data directory unless set (the --prefs flag).
    static void SetStoreFile(std::filesystem::path file);

    const UserData& GetUserData() const { return userData; }
    const UserEtcInfo& GetUserEtcInfo() const { return userEtcInfo; }

private:
    static engine::PreferenceStore& Store();
    // Puts a value that cannot be read under its backup key, so that nothing of the player's is lost.
    static void KeepUnreadable(const std::string& key, const std::string& value, const std::string& why);
    // nullptr (and an error line) when the key settings are missing or malformed.
    const AES256Cipher::Settings* Cipher();

    UserData userData;
    UserEtcInfo userEtcInfo;
    std::optional<AES256Cipher::Settings> cipher;

    static inline std::filesystem::path storeFile;
};

} // namespace game
