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
    // calls complete. Its own, not the load protocol's: a call through the base type
    // reads nothing (hence the other parameter type, which hides the base's Load).
    // A value that cannot be read is kept aside under its backup key and the defaults
    // are used; when the store itself cannot be read, or the value cannot be kept
    // aside, the defaults are used and that key is not written until a Load reads it.
    // In a new game the record starts at stage 1 and nothing is written back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void Load(const Callback& complete);
#pragma GCC diagnostic pop
    // False, with an error line, when nothing was written; the store keeps what it had.
    bool Save();
    // The stage reached, saved at once when it changed (or an earlier save failed).
    bool SetCurrentStageNo(int stage);
    // Going to the background saves what an earlier save could not.
    void OnApplicationPause(bool paused) override;
    bool SaveEtcInfo();
    // Replaces the auxiliary record and saves it when it changed.
    bool SetUserEtcInfo(const UserEtcInfo& info);
    // Stores the empty text under both keys; the records in memory stay.
    static bool ResetData();

    // The store's file: the user's data directory unless set (the --prefs flag). The
    // file is opened when first used.
    static void SetStoreFile(std::filesystem::path file);
    // For a replay: the saved data lives in memory for this run only and starts at day
    // (as a first run without one); the player's own store is neither read nor written.
    static void UseStoreInMemory(std::optional<int> day);
    // --new-game: the next Loads start at stage 1 and leave the saved stage as it is,
    // until the first change of stage is saved.
    static void SetNewGame(bool value) { newGame = value; }

    const UserData& GetUserData() const { return userData; }
    const UserEtcInfo& GetUserEtcInfo() const { return userEtcInfo; }

private:
    static engine::PreferenceStore& Store();
    void LoadGameData(const AES256Cipher::Settings& c);
    void LoadEtcInfo();
    // False, with an error line, when the store could not answer.
    static bool ReadStored(const std::string& key, std::optional<std::string>& value);
    // Puts a value that cannot be read under the first free backup key (key.unreadable,
    // then key.unreadable.2, ...), so that nothing of the player's is lost. False, with
    // an error line, when it could not be put anywhere.
    static bool KeepUnreadable(const std::string& key, const std::string& value, const std::string& why);
    // held: the key holds what could not be read or kept aside, so nothing goes over it.
    static bool Write(const std::string& key, bool held, const std::string& value);
    // nullptr (and an error line) when the key settings are missing or malformed.
    const AES256Cipher::Settings* Cipher();

    UserData userData;
    UserEtcInfo userEtcInfo;
    std::optional<AES256Cipher::Settings> cipher;
    bool gameDataHeld = false, etcInfoHeld = false;
    bool unsaved = false; // userData differs from what the store holds
    static inline bool newGame = false;

    static inline std::filesystem::path storeFile;
    static inline std::optional<int> inMemoryDay; // written into the in-memory store as it opens
};

} // namespace game
