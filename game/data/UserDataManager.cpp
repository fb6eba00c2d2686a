#include "game/data/UserDataManager.h"

#include "engine/core/Log.h"

namespace game {

void UserDataManager::SetStoreFile(std::filesystem::path file) {
    storeFile = std::move(file);
    Store().Close();
}

engine::PreferenceStore& UserDataManager::Store() {
    static engine::PreferenceStore store;
    if (!store.IsOpen()) {
        const std::filesystem::path file = storeFile.empty() ? engine::PreferenceStore::DefaultPath() : storeFile;
        if (!store.Open(file)) engine::Log::Error("saved data: " + store.LastError());
    }
    return store;
}

const AES256Cipher::Settings* UserDataManager::Cipher() {
    if (!cipher) {
        std::string error;
        cipher = AES256Cipher::LoadSettings(&error);
        if (!cipher) {
            // Without the key nothing is read or written: a wrong key would lose the player's data.
            engine::Log::Error("saved data: " + error);
            return nullptr;
        }
    }
    return &*cipher;
}

void UserDataManager::Load(Callback complete) {
    const AES256Cipher::Settings* c = Cipher();
    if (!c) {
        if (complete) complete();
        return;
    }
    engine::PreferenceStore& store = Store();
    const std::string t = store.GetString(GameDataKey, "");
    userData = UserData{};
    if (t.empty()) {
        userData.currentStageNo = 1;
    } else {
        std::optional<std::string> json = AES256Cipher::AES_decrypt(t, c->key, c->iv);
        UserData read;
        std::string error;
        if (json && engine::JsonRecord::FromJson(*json, read, &error)) {
            userData = read;
        } else {
            KeepUnreadable(GameDataKey, t, json ? error : std::string("not deciphered"));
        }
        if (userData.currentStageNo <= 0) userData.currentStageNo = 1;
    }
    Save();

    const std::string e = store.GetString(EtcInfoKey, "");
    if (e.empty()) {
        SaveEtcInfo();
    } else {
        UserEtcInfo read;
        std::string error;
        if (engine::JsonRecord::FromJson(e, read, &error)) {
            userEtcInfo = read;
        } else {
            KeepUnreadable(EtcInfoKey, e, error);
            userEtcInfo = UserEtcInfo{};
            SaveEtcInfo();
        }
    }
    if (complete) complete();
}

void UserDataManager::KeepUnreadable(const std::string& key, const std::string& value, const std::string& why) {
    const std::string backup = key + BackupSuffix;
    Store().SetString(backup, value);
    engine::Log::Error("saved data: \"" + key + "\" could not be read (" + why + "); it is kept under \"" + backup +
                       "\" and the defaults are used");
}

void UserDataManager::Save() {
    if (const AES256Cipher::Settings* c = Cipher())
        Store().SetString(GameDataKey, AES256Cipher::AES_encrypt(engine::JsonRecord::ToJson(userData), c->key, c->iv));
}

void UserDataManager::SaveEtcInfo() { Store().SetString(EtcInfoKey, engine::JsonRecord::ToJson(userEtcInfo)); }

void UserDataManager::ResetData() {
    Store().SetString(GameDataKey, "");
    Store().SetString(EtcInfoKey, "");
}

} // namespace game
