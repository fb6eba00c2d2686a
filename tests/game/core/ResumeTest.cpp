// Play goes on at the day reached: the game manager starts at the saved day and saves
// each new day at once, in a preference store file of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AppEvents.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDirectory.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/data/AES256Cipher.h"
#include "game/data/DataManager.h"
#include "game/data/UserDataManager.h"
#include "support/DamagedStore.h"

using namespace game;

namespace {

// The game and the test open the same file separately, so the expectations read what has reached
// the file and not what the game holds in memory. The cipher settings are the ones the game loads
// itself; with a fixed key and vector equal texts encipher equally, so stored values can be
// compared as they are.
class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::AppEvents::Get().Reset();
        ASSERT_FALSE(temp.Path().empty());
        engine::AppEvents::Get().SetFile(temp.Path() / "events.jsonl");
        file = temp.Path() / "prefs.sqlite";
        ASSERT_TRUE(store.Open(file));
        std::optional<AES256Cipher::Settings> settings = AES256Cipher::LoadSettings();
        ASSERT_TRUE(settings);
        cipher = *settings;
    }
    void TearDown() override {
        // The engine goes before the store file is taken away from under its game. The new game
        // flag is static and would carry over into the next test.
        running.reset();
        UserDataManager::SetNewGame(false);
        UserDataManager::SetStoreFile({});
        store.Close();
        engine::AppEvents::Get().Reset();
    }
    // A fresh start of the game on the store, up to the start of play.
    GameManager& Start() {
        // This destroys the previous game, so a reference returned by an earlier Start must not be
        // used after the next one.
        running.reset();
        running.emplace();
        UserDataManager::SetStoreFile(file);
        GameManager& game = running->scene().CreateObject("GameManager").AddComponent<GameManager>();
        running->Frame(engine::Engine::HeadlessFrame);
        EXPECT_TRUE(game.EnableRipple) << "play started";
        return game;
    }
    std::string Enciphered(const std::string& json) const {
        return AES256Cipher::AES_encrypt(json, cipher.key, cipher.iv);
    }
    // Spelled exactly as the game writes it, without spaces; a single extra space would encipher
    // to another text.
    std::string StoredStage(int stage) const {
        return Enciphered("{\"currentStageNo\":" + std::to_string(stage) + "}");
    }
    // The default tells a key that is absent from one that holds a value.
    std::string Stored(const char* key) const { return store.GetString(key, "<none>"); }

    TempDirectory temp;
    std::filesystem::path file;
    engine::PreferenceStore store; // a second view of the same file
    AES256Cipher::Settings cipher;
    std::optional<engine::Engine> running;
};

} // namespace

TEST_F(ResumeTest, TheDayReachedIsSavedAtOnceAndSurvivesARestart) {
    EXPECT_EQ(Start().CurrentDayNo(), 1) << "a first run";
    EXPECT_EQ(Stored("GameData"), StoredStage(1));
    Start().NextDay();
    EXPECT_EQ(Stored("GameData"), StoredStage(2)) << "saved before any quit";
    EXPECT_EQ(Start().CurrentDayNo(), 2);
}

// With two days the saved number wraps round: 3 gives 1, 4 gives 2, 7 gives 1. Zero and negative
// numbers give day 1. The wrapped day is also written back in place of the saved one.
TEST_F(ResumeTest, TheSavedDayIsWrappedIntoTheDayTable) {
    struct Case {
        int saved, day;
    };
    for (const Case& c : {Case{2, 2}, Case{3, 1}, Case{4, 2}, Case{7, 1}, Case{0, 1}, Case{-3, 1}}) {
        store.SetString("GameData", StoredStage(c.saved));
        GameManager& game = Start();
        // The expected days hold only for a table of two days.
        ASSERT_EQ(DataManager::instance()->MaxDayCount(), 2);
        EXPECT_EQ(game.CurrentDayNo(), c.day) << "saved " << c.saved;
        EXPECT_EQ(Stored("GameData"), StoredStage(c.day)) << "saved " << c.saved;
    }
}

TEST_F(ResumeTest, ANewGameStartsAtDayOneAndOverwritesNothingUntilDayOneIsDone) {
    const std::string saved = Enciphered("{\"currentStageNo\": 2}"); // not as the game writes it
    store.SetString("GameData", saved);
    UserDataManager::SetNewGame(true);
    GameManager& game = Start();
    EXPECT_EQ(game.CurrentDayNo(), 1);
    // A pause normally saves. Here the stored text, with its extra space, has to stay unchanged,
    // which shows that not even an equal record was written over it.
    running->ApplicationPause(true);
    EXPECT_EQ(Stored("GameData"), saved);
    game.NextDay();
    EXPECT_EQ(Stored("GameData"), StoredStage(2));
}

TEST_F(ResumeTest, ADamagedStoreGoesOnAtDayOneAndKeepsTheDamagedValue) {
    // The record lacks its closing brace, and the cut takes one Base64 group, 3 bytes, off the
    // front: 32 enciphered bytes become 29, no longer whole 16-byte blocks.
    const std::string damaged = Enciphered("{\"currentStageNo\":2").substr(4);
    store.SetString("GameData", damaged);
    engine::Log::Capture log;
    EXPECT_EQ(Start().CurrentDayNo(), 1);
    EXPECT_TRUE(log.Contains("it is kept under \"GameData.unreadable\""));
    EXPECT_EQ(Stored("GameData.unreadable"), damaged);
    EXPECT_EQ(Stored("GameData"), StoredStage(1));
}

TEST_F(ResumeTest, AFailedSaveIsLoggedKeepsThePreviousDayAndTheNextPauseSavesIt) {
    GameManager& game = Start();
    // Refused only after the start, so day 1 is already in the file when saving day 2 fails.
    ASSERT_TRUE(testing_store::RefuseWrites(file, "GameData"));
    {
        engine::Log::Capture log;
        game.NextDay();
        EXPECT_TRUE(log.Contains("\"GameData\" could not be written"));
    }
    EXPECT_EQ(game.CurrentDayNo(), 2) << "play goes on";
    EXPECT_EQ(Stored("GameData"), StoredStage(1));
    ASSERT_TRUE(testing_store::AllowWrites(file));
    running->ApplicationPause(true);
    EXPECT_EQ(Stored("GameData"), StoredStage(2));
}
