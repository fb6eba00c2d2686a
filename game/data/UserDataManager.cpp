/*
 * Moves the player's two records between memory and the preference store. Load reads each one, and
 * what is missing or unreadable falls back to defaults; the setters change the copy in memory and
 * write it at once. Each key has a held flag, raised when its stored value could be neither read
 * nor kept aside, and Write refuses a held key so that the value survives. The unsaved flag
 * remembers a failed write of the game record, for the next stage change or the move to the
 * background to try again. The store and its settings are static, shared by whatever manager
 * instance is in use.
 */
#include "game/data/UserDataManager.h"

#include "engine/core/Log.h"

namespace game {

namespace {

// Opened when first used: nothing is stored in play, and a store held by another
// process would stall the start-up.
engine::PreferenceStore& OpenedOrNot() {
    static engine::PreferenceStore store;
    return store;
}

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

// The stored form of the game record.
std::string Enciphered(const UserData& data, const AES256Cipher::Settings& c) {
    return AES256Cipher::AES_encrypt(engine::JsonRecord::ToJson(data), c.key, c.iv);
}

} // namespace

// Closing the store makes the next Store() call open the new file. A day set for an earlier
// in-memory store is dropped with it.
void UserDataManager::SetStoreFile(std::filesystem::path file) {
    storeFile = std::move(file);
    inMemoryDay.reset();
    OpenedOrNot().Close();
}

void UserDataManager::UseStoreInMemory(std::optional<int> day) {
    SetStoreFile(engine::PreferenceStore::InMemory);
    // Set after SetStoreFile, which clears it.
    inMemoryDay = day;
}

engine::PreferenceStore& UserDataManager::Store() {
    engine::PreferenceStore& store = OpenedOrNot();
    // While the store is not open, each call tries again to open it.
    if (!store.IsOpen()) {
        const std::filesystem::path file = storeFile.empty() ? engine::PreferenceStore::DefaultPath() : storeFile;
        if (!store.Open(file)) engine::Log::Error("saved data: " + store.LastError());
        // The starting day is written as an ordinary enciphered record, so Load reads it by the
        // same path as a real save. This happens only as the store opens, so later saves of the
        // run are not overwritten.
        std::optional<AES256Cipher::Settings> c = inMemoryDay ? AES256Cipher::LoadSettings() : std::nullopt;
        if (c && store.IsOpen()) {
            UserData start;
            start.currentStageNo = *inMemoryDay;
            store.SetString(GameDataKey, Enciphered(start, *c));
        }
    }
    return store;
}

const AES256Cipher::Settings* UserDataManager::Cipher() {
    // Only a success is remembered: after a failure the next call reads the settings again and
    // logs again. The returned pointer leads into this manager's own member.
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

void UserDataManager::Load(const Callback& complete) {
    if (const AES256Cipher::Settings* c = Cipher()) {
        LoadGameData(*c);
        LoadEtcInfo();
    }
    // Called before Load returns, whether or not the key settings could be had.
    if (complete) complete();
}

void UserDataManager::LoadGameData(const AES256Cipher::Settings& c) {
    userData = UserData{};
    std::optional<std::string> t;
    // Raised before anything can be written, so that neither the Save below nor a later one covers
    // a value that the store failed to deliver.
    gameDataHeld = !ReadStored(GameDataKey, t);
    // No value (a first run) and an empty one (after ResetData) both leave the defaults in place.
    if (!gameDataHeld && t && !t->empty()) {
        std::optional<std::string> json = AES256Cipher::AES_decrypt(*t, c.key, c.iv);
        // Parsed into a local, so a record that fails halfway leaves nothing in userData.
        UserData read;
        std::string error;
        if (json && engine::JsonRecord::FromJson(*json, read, &error))
            userData = read;
        else
            gameDataHeld = !KeepUnreadable(GameDataKey, *t, json ? error : std::string("not deciphered"));
    }
    // The default of 0 becomes stage 1 here, before the record is written back.
    if (userData.currentStageNo <= 0) userData.currentStageNo = 1;
    if (newGame) {
        // What was read stays in the store (and an unreadable value is kept aside) until a day is done.
        userData = UserData{};
        userData.currentStageNo = 1;
        // Keeps the move to the background from writing stage 1 over the saved stage.
        // SetCurrentStageNo(1) then writes nothing either, while SetCurrentStageNo(2) does.
        unsaved = false;
    } else if (!gameDataHeld) {
        Save();
    }
}

// Unlike the game record, one that reads well is not written back; SaveEtcInfo is reached only
// when the value was missing, empty or kept aside.
void UserDataManager::LoadEtcInfo() {
    std::optional<std::string> e;
    etcInfoHeld = !ReadStored(EtcInfoKey, e);
    if (etcInfoHeld) return;
    if (e && !e->empty()) {
        UserEtcInfo read;
        std::string error;
        if (engine::JsonRecord::FromJson(*e, read, &error)) {
            userEtcInfo = read;
            return;
        }
        userEtcInfo = UserEtcInfo{};
        etcInfoHeld = !KeepUnreadable(EtcInfoKey, *e, error);
        if (etcInfoHeld) return;
    }
    SaveEtcInfo();
}

bool UserDataManager::ReadStored(const std::string& key, std::optional<std::string>& value) {
    engine::PreferenceStore& store = Store();
    // True means that the store answered, even if it has nothing under the key; value then stays
    // empty.
    if (store.Read(key, value)) return true;
    engine::Log::Error("saved data: " + Quoted(key) + " could not be read (" + store.LastError() +
                       "); the defaults are used and nothing is written over it");
    return false;
}

bool UserDataManager::KeepUnreadable(const std::string& key, const std::string& value, const std::string& why) {
    engine::PreferenceStore& store = Store();
    // Numbered after the first, so that no value kept before is overwritten.
    std::string backup = key + BackupSuffix;
    std::optional<std::string> kept;
    bool answered = store.Read(backup, kept);
    // Stops at a free name, at one that already holds this same value, or when the store fails to
    // answer. If GameData.unreadable and GameData.unreadable.2 hold other values, the new one goes
    // to GameData.unreadable.3.
    for (int n = 2; answered && kept && *kept != value; ++n) {
        backup = key + BackupSuffix + "." + std::to_string(n);
        answered = store.Read(backup, kept);
    }
    // Kept before (the same value seen again), or kept now.
    if (answered && (kept || store.SetString(backup, value))) {
        engine::Log::Error("saved data: " + Quoted(key) + " could not be read (" + why + "); it is kept under " +
                           Quoted(backup) + " and the defaults are used");
        return true;
    }
    engine::Log::Error("saved data: " + Quoted(key) + " could not be read (" + why + ") nor kept aside (" +
                       store.LastError() + "); the defaults are used and nothing is written over it");
    return false;
}

bool UserDataManager::Write(const std::string& key, bool held, const std::string& value) {
    if (held) {
        engine::Log::Error("saved data: " + Quoted(key) + " is not written: it holds a value that could not be read");
        return false;
    }
    engine::PreferenceStore& store = Store();
    if (store.SetString(key, value)) return true;
    engine::Log::Error("saved data: " + Quoted(key) + " could not be written (" + store.LastError() + ")");
    return false;
}

bool UserDataManager::Save() {
    const AES256Cipher::Settings* c = Cipher();
    // Without the key settings, && stops before anything is enciphered or written. That case, a
    // held key and a failed write all leave unsaved true.
    unsaved = !(c && Write(GameDataKey, gameDataHeld, Enciphered(userData, *c)));
    return !unsaved;
}

bool UserDataManager::SetCurrentStageNo(int stage) {
    // An equal stage is still written while an earlier save is outstanding.
    if (stage == userData.currentStageNo && !unsaved) return true;
    userData.currentStageNo = stage;
    return Save();
}

void UserDataManager::OnApplicationPause(bool paused) {
    if (paused && unsaved) Save();
}

bool UserDataManager::SaveEtcInfo() { return Write(EtcInfoKey, etcInfoHeld, engine::JsonRecord::ToJson(userEtcInfo)); }

bool UserDataManager::SetUserEtcInfo(const UserEtcInfo& info) {
    // Compared as JSON text, the form in which the record is stored.
    if (engine::JsonRecord::ToJson(info) == engine::JsonRecord::ToJson(userEtcInfo)) return true;
    userEtcInfo = info;
    return SaveEtcInfo();
}

bool UserDataManager::ResetData() {
    // The held flags are passed over on purpose: a reset replaces unreadable values too. The first
    // result is kept in a variable so that the second key is written even when the first write
    // fails.
    const bool gameData = Write(GameDataKey, false, "");
    return Write(EtcInfoKey, false, "") && gameData;
}

} // namespace game
