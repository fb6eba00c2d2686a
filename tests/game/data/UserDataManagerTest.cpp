/*
 * Checks how the player's two records, the encrypted GameData and the plain EtcUserInfo, are
 * loaded, defaulted, saved and protected when the store fails. Each manager test puts values in a
 * temporary SQLite file through a second connection, lets the manager load or save, and then reads
 * the file back through that connection. The manager's store file, new-game flag and key settings
 * are process-wide, so SetUp points them at test values and TearDown puts them back. Two further
 * tests take the cipher and its settings alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/GameComponents.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserDataManager.h"
#include "support/DamagedStore.h"

using namespace game;

namespace {

// The lengths matter: AES-256 takes a key of 32 bytes and a vector of 16, and LoadSettings refuses
// a key of another length.
const std::string Key = "0123456789abcdef0123456789abcdef";
const std::string Iv = "fedcba9876543210";

class UserDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        setenv("DRIFTAWAY_SAVE_KEY", Key.c_str(), 1);
        setenv("DRIFTAWAY_SAVE_IV", Iv.c_str(), 1);
        // The process id and the test's name give each test its own file, so test processes
        // running side by side do not share a store.
        file = std::filesystem::temp_directory_path() /
               ("driftaway-prefs-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
        std::filesystem::remove(file);
        UserDataManager::SetStoreFile(file);
        ASSERT_TRUE(store.Open(file));
    }
    void TearDown() override {
        // These settings outlive the fixture object. A new-game flag left on would make the next
        // test's Load ignore the stage it had stored.
        UserDataManager::SetNewGame(false);
        store.Close();
        UserDataManager::SetStoreFile({});
        std::filesystem::remove(file);
        unsetenv("DRIFTAWAY_SAVE_KEY");
        unsetenv("DRIFTAWAY_SAVE_IV");
    }
    UserDataManager& Manager() { return *UserDataManager::instance(); }
    std::string Stored(const char* key) { return store.GetString(key, "<none>"); }
    std::string FileBytes() const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Key and vector are fixed, so the same stage gives the same text each time. Tests can
    // therefore compare stored values directly, without decrypting them, as long as this JSON
    // matches what the manager writes.
    std::string StoredStage(int stage) {
        return AES256Cipher::AES_encrypt("{\"currentStageNo\":" + std::to_string(stage) + "}", Key, Iv);
    }

    std::filesystem::path file;
    engine::PreferenceStore store; // a second view of the same file
    engine::Engine engine;
};

} // namespace

TEST_F(UserDataManagerTest, AFirstRunWritesStageOneAndTheDefaultSettings) {
    bool completed = false;
    Manager().Load([&] { completed = true; });
    // The callback has already run when Load returns, so the tests need no frames in between.
    EXPECT_TRUE(completed);
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
    EXPECT_EQ(AES256Cipher::AES_decrypt(Stored("GameData"), Key, Iv), "{\"currentStageNo\":1}");
    EXPECT_EQ(Stored("EtcUserInfo"), "{\"soundOn\":true,\"vibrationOn\":true}");
}

TEST_F(UserDataManagerTest, AStageOfZeroOrLessLoadsAsOneAndIsWrittenBack) {
    // Both values load as 1, and the corrected stage replaces the stored one during Load, with no
    // separate Save.
    for (int stage : {0, -3}) {
        store.SetString("GameData", StoredStage(stage));
        Manager().Load({});
        EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
        EXPECT_EQ(Stored("GameData"), StoredStage(1));
    }
    store.SetString("GameData", StoredStage(4));
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 4);
}

TEST_F(UserDataManagerTest, SavedDataSurvivesAReopenAndAnExistingEtcRecordIsNotRewritten) {
    // Valid JSON, but not spelled as the manager would write it, so any rewrite would show in the
    // text.
    store.SetString("EtcUserInfo", "{ }");
    store.SetString("GameData", StoredStage(7));
    Manager().Load({});
    EXPECT_EQ(Stored("EtcUserInfo"), "{ }");
    // Both connections are renewed, so the stage that comes back has been read from the file and
    // not from memory.
    store.Close();
    UserDataManager::SetStoreFile(file); // reopens
    ASSERT_TRUE(store.Open(file));
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 7);
}

TEST_F(UserDataManagerTest, UnreadableValuesAreKeptAsideAndTheGameGoesOnWithDefaults) {
    struct Case {
        const char* name;
        std::string gameData;
    };
    // Each value fails at a later stage than the one before: decoding the Base64, decrypting, and
    // parsing the decrypted text, which is cut off.
    const Case cases[] = {
        {"not Base64", "%%% not base64 %%%"},
        {"wrong key", AES256Cipher::AES_encrypt("{\"currentStageNo\":5}", "ffffffffffffffffffffffffffffffff", Iv)},
        {"not a record", AES256Cipher::AES_encrypt("[1, 2", Key, Iv)},
    };
    // Each unreadable value is kept under a key of its own; one seen before is not kept twice.
    const char* kept[] = {"GameData.unreadable", "GameData.unreadable.2", "GameData.unreadable.3"};
    // The GameData values differ, so each pass fills the next kept key. The EtcUserInfo value is
    // the same each time, so the first pass keeps it and later passes add no copy.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        store.SetString("GameData", c.gameData);
        store.SetString("EtcUserInfo", "{broken");
        engine::Log::Capture log;
        bool completed = false;
        Manager().Load([&] { completed = true; });
        EXPECT_TRUE(completed) << c.name;
        EXPECT_EQ(Manager().GetUserData().currentStageNo, 1) << c.name;
        EXPECT_EQ(Stored(kept[i]), c.gameData) << c.name;
        EXPECT_EQ(Stored("EtcUserInfo.unreadable"), "{broken") << c.name;
        // One error for each record, also on the later passes where the EtcUserInfo value had been
        // kept before.
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 2) << c.name;
        EXPECT_FALSE(log.Contains(Key)) << "the key is never logged";
        // Once the old value is kept aside, the default takes its place under the usual key.
        EXPECT_EQ(Stored("GameData"), StoredStage(1)) << c.name;
    }
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Stored(kept[i]), cases[i].gameData) << "still kept";
    EXPECT_EQ(Stored("EtcUserInfo.unreadable.2"), "<none>");
}

TEST_F(UserDataManagerTest, TheSoundSwitchIsSavedAtOnceAndReadBackAndAnOlderRecordHasSoundOn) {
    // A record without the two fields is valid, and each missing switch counts as on.
    store.SetString("EtcUserInfo", "{}"); // saved before the game had the switches
    Manager().Load({});
    EXPECT_TRUE(Manager().GetUserEtcInfo().soundOn);
    EXPECT_TRUE(Manager().GetUserEtcInfo().vibrationOn);
    UserEtcInfo off = Manager().GetUserEtcInfo();
    off.soundOn = false;
    EXPECT_TRUE(Manager().SetUserEtcInfo(off));
    EXPECT_EQ(Stored("EtcUserInfo"), "{\"soundOn\":false,\"vibrationOn\":true}");
    off.vibrationOn = false;
    EXPECT_TRUE(Manager().SetUserEtcInfo(off));
    EXPECT_EQ(Stored("EtcUserInfo"), "{\"soundOn\":false,\"vibrationOn\":false}");
    // Reopening makes the last check read the switches from the file instead of the manager's
    // memory.
    store.Close();
    UserDataManager::SetStoreFile(file); // reopens
    ASSERT_TRUE(store.Open(file));
    Manager().Load({});
    EXPECT_FALSE(Manager().GetUserEtcInfo().soundOn);
    EXPECT_FALSE(Manager().GetUserEtcInfo().vibrationOn);
}

TEST_F(UserDataManagerTest, AStoreThatCannotBeReadIsNotAFirstRunAndIsLeftAsItIs) {
    store.SetString("GameData", StoredStage(7));
    store.SetString("EtcUserInfo", "{}");
    // The second view is closed and the manager's store set anew before the pages are damaged, so
    // the next Load has to open and read the damaged file.
    store.Close();
    UserDataManager::SetStoreFile(file);
    testing_store::DamagePages(file);
    const std::string damaged = FileBytes();

    engine::Log::Capture log;
    bool completed = false;
    Manager().Load([&] { completed = true; });
    EXPECT_TRUE(completed) << "the game goes on";
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
    EXPECT_TRUE(log.Contains("\"GameData\" could not be read"));
    EXPECT_TRUE(log.Contains("\"EtcUserInfo\" could not be read"));
    // After a failed read, memory holds only defaults. Saving them would replace a stage 7 that
    // may still be recoverable, so both saves refuse and report false.
    EXPECT_FALSE(Manager().Save());
    EXPECT_FALSE(Manager().SaveEtcInfo());
    EXPECT_EQ(FileBytes(), damaged) << "nothing is written over what could not be read";
}

TEST_F(UserDataManagerTest, AValueThatCannotBeKeptAsideStaysWhereItIs) {
    // The pattern matches only the keys for values kept aside, so ordinary writes to GameData and
    // EtcUserInfo still go through.
    ASSERT_TRUE(testing_store::RefuseWrites(file, "%.unreadable%"));
    const std::string unreadable = "%%% not base64 %%%";
    store.SetString("GameData", unreadable);
    engine::Log::Capture log;
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
    EXPECT_TRUE(log.Contains("nor kept aside"));
    EXPECT_FALSE(log.Contains("it is kept under"));
    EXPECT_EQ(Stored("GameData"), unreadable);
    // The value under GameData is the only copy left, so Save must refuse even though the store
    // would accept the write.
    EXPECT_FALSE(Manager().Save());
    EXPECT_EQ(Stored("GameData"), unreadable);
    EXPECT_EQ(Stored("EtcUserInfo"), "{\"soundOn\":true,\"vibrationOn\":true}")
        << "the other record is read and written as usual";
}

TEST_F(UserDataManagerTest, WritesThatFailAreReported) {
    // This pattern matches every key, so the defaults of a first run, a later Save and ResetData
    // all fail, and each one has to report it.
    ASSERT_TRUE(testing_store::RefuseWrites(file, "%"));
    engine::Log::Capture log;
    Manager().Load({});
    EXPECT_TRUE(
        log.Contains("\"GameData\" could not be written (cannot write a preference: database or disk is full)"));
    EXPECT_TRUE(log.Contains("\"EtcUserInfo\" could not be written"));
    EXPECT_FALSE(Manager().Save());
    EXPECT_FALSE(UserDataManager::ResetData());
}

TEST_F(UserDataManagerTest, TheStoreIsOpenedWhenFirstUsed) {
    const std::filesystem::path later = file.string() + "-later";
    UserDataManager::SetStoreFile(later);
    // Setting the path creates nothing; the file appears with the first Load.
    EXPECT_FALSE(std::filesystem::exists(later));
    Manager().Load({});
    EXPECT_TRUE(std::filesystem::exists(later));
    // The manager is moved off the later file before that file is removed.
    UserDataManager::SetStoreFile(file);
    std::filesystem::remove(later);

    // A store that cannot be opened is not a first run either.
    UserDataManager::SetStoreFile(std::filesystem::temp_directory_path());
    engine::Log::Capture log;
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
    EXPECT_TRUE(log.Contains("is a directory"));
    EXPECT_TRUE(log.Contains("\"GameData\" could not be read"));
}

TEST_F(UserDataManagerTest, ResetDataEmptiesBothKeysAndTheNextLoadIsAFirstRun) {
    store.SetString("GameData", StoredStage(9));
    Manager().Load({});
    UserDataManager::ResetData();
    EXPECT_EQ(Stored("GameData"), "");
    EXPECT_EQ(Stored("EtcUserInfo"), "");
    // ResetData works on the store alone. The loaded stage 9 stays in use until the next Load
    // replaces it.
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 9) << "the records in memory stay";
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
}

TEST_F(UserDataManagerTest, ACallThroughTheLoadProtocolReadsNothing) {
    store.SetString("GameData", StoredStage(4));
    // Through a reference to the base, the base's own Load is called. It completes the callback
    // without touching the store, so the stage keeps its unloaded value of 0 and no defaults are
    // written.
    ComponentSingleton<UserDataManager>& base = Manager();
    bool completed = false;
    base.Load([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 0);
    EXPECT_EQ(Stored("GameData"), StoredStage(4));
    EXPECT_EQ(Stored("EtcUserInfo"), "<none>");
}

TEST_F(UserDataManagerTest, AChangedStageIsSavedAtOnceAndAnUnchangedOneWritesNothing) {
    store.SetString("GameData", StoredStage(3));
    Manager().Load({});
    // The manager still holds 3 in memory. Changing the file behind its back makes a needless save
    // visible, because it would put 3 over the 7.
    store.SetString("GameData", StoredStage(7)); // written by someone else since
    EXPECT_TRUE(Manager().SetCurrentStageNo(3));
    EXPECT_EQ(Stored("GameData"), StoredStage(7)) << "nothing to save";
    EXPECT_TRUE(Manager().SetCurrentStageNo(4));
    EXPECT_EQ(Stored("GameData"), StoredStage(4));
}

TEST_F(UserDataManagerTest, ANewGameStartsAtStageOneAndLeavesTheSavedStageUntilItChanges) {
    store.SetString("GameData", StoredStage(4));
    UserDataManager::SetNewGame(true);
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1);
    EXPECT_EQ(Stored("GameData"), StoredStage(4));
    // Stage 1 is already the current stage, so nothing is waiting to be saved, and the pause
    // leaves the old 4 alone as well. Only the move to stage 2 overwrites it.
    Manager().SetCurrentStageNo(1);
    Manager().OnApplicationPause(true);
    EXPECT_EQ(Stored("GameData"), StoredStage(4)) << "day 1 is not done yet";
    Manager().SetCurrentStageNo(2);
    EXPECT_EQ(Stored("GameData"), StoredStage(2));
}

TEST_F(UserDataManagerTest, AFailedSaveIsToldKeepsTheStoredStageAndThePauseSavesItLater) {
    store.SetString("GameData", StoredStage(3));
    Manager().Load({});
    ASSERT_TRUE(testing_store::RefuseWrites(file, "GameData"));
    {
        engine::Log::Capture log;
        // The stage in memory moves to 4 although the write fails, so memory and store now differ
        // until a later save succeeds.
        EXPECT_FALSE(Manager().SetCurrentStageNo(4));
        EXPECT_TRUE(log.Contains("\"GameData\" could not be written"));
    }
    EXPECT_EQ(Stored("GameData"), StoredStage(3));
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 4) << "play goes on at the day reached";
    ASSERT_TRUE(testing_store::AllowWrites(file));
    Manager().OnApplicationPause(false);
    EXPECT_EQ(Stored("GameData"), StoredStage(3)) << "coming back saves nothing";
    // Going to the background tries the failed save again; by now writes are allowed, and the
    // stored 3 becomes 4.
    Manager().OnApplicationPause(true);
    EXPECT_EQ(Stored("GameData"), StoredStage(4));
}

TEST_F(UserDataManagerTest, AStoreInMemoryStartsAtTheGivenStageAndLeavesTheFileAlone) {
    store.SetString("GameData", StoredStage(5));
    UserDataManager::UseStoreInMemory(3);
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 3);
    Manager().SetCurrentStageNo(4);
    // Asking for a store in memory again drops the previous one, so the stage 4 set there is gone.
    // Without a given stage, Load behaves as on a first run.
    UserDataManager::UseStoreInMemory(std::nullopt);
    Manager().Load({});
    EXPECT_EQ(Manager().GetUserData().currentStageNo, 1) << "a fresh store, as on a first run";
    EXPECT_EQ(Stored("GameData"), StoredStage(5));
}

TEST(AES256CipherTest, RoundTripsAndHasTheFixedSizes) {
    for (const std::string& text : {std::string(""), std::string("{\"currentStageNo\":1}"),
                                    std::string("\xEB\x97\x8F\xEB\xAA\xA9 \xEC\x84\xAC")}) {
        const std::string sealed = AES256Cipher::AES_encrypt(text, Key, Iv);
        EXPECT_EQ(AES256Cipher::AES_decrypt(sealed, Key, Iv), text);
        EXPECT_EQ(sealed, AES256Cipher::AES_encrypt(text, Key, Iv)) << "one fixed vector";
    }
    // Padding always adds at least one byte, so empty text fills one 16-byte block, which is 24
    // characters in Base64. The 20 bytes of the stage record need two blocks, 32 bytes, which make
    // 44 characters.
    EXPECT_EQ(AES256Cipher::AES_encrypt("", Key, Iv).size(), 24u);
    EXPECT_EQ(AES256Cipher::AES_encrypt("{\"currentStageNo\":1}", Key, Iv).size(), 44u);
    // Four Base64 characters hold 3 bytes, which is not a whole cipher block, so decrypting yields
    // no value instead of an empty text.
    EXPECT_EQ(AES256Cipher::AES_decrypt("AAAA", Key, Iv), std::nullopt);
}

TEST(AES256CipherTest, SettingsComeFromTheAssetsUnlessTheEnvironmentOverrides) {
    unsetenv("DRIFTAWAY_SAVE_KEY");
    unsetenv("DRIFTAWAY_SAVE_IV");
    std::optional<AES256Cipher::Settings> shipped = AES256Cipher::LoadSettings();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->key.size(), 32u);
    EXPECT_EQ(shipped->iv.size(), 16u);
    // Five bytes where 32 are needed: the override is refused, with no return to the shipped key,
    // and the message gives the required length only.
    setenv("DRIFTAWAY_SAVE_KEY", "short", 1);
    std::string error;
    EXPECT_FALSE(AES256Cipher::LoadSettings(&error));
    EXPECT_NE(error.find("32 bytes"), std::string::npos);
    EXPECT_EQ(error.find("short"), std::string::npos) << "the value is never shown";
    unsetenv("DRIFTAWAY_SAVE_KEY");
}
