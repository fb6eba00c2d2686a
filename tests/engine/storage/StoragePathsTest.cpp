/*
 * Tests how the per-user data directory is derived from the environment and how the default
 * preference and event files are placed in it. XDG_DATA_HOME is used when it is an absolute path,
 * then HOME, and with neither the result is an empty path. The variables belong to the whole
 * process, so the fixture saves them before each test and puts them back afterwards. The last test
 * follows the empty path into both users of the directory, which must refuse to write.
 */
#include "engine/storage/StoragePaths.h"

#include "engine/storage/AppEvents.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using engine::StoragePaths;

namespace {

// Restores XDG_DATA_HOME and HOME after each test changes them.
class StoragePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedXdg = Read("XDG_DATA_HOME");
        savedHome = Read("HOME");
    }
    // Runs even after a failed assertion in the test body, so changed variables do not reach later
    // tests.
    void TearDown() override {
        Restore("XDG_DATA_HOME", savedXdg);
        Restore("HOME", savedHome);
    }
    // Gives the test bodies, which are derived classes, access to the private Restore.
    static void Set(const char* name, const std::optional<std::string>& value) { Restore(name, value); }

private:
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        // Copied into a string because a later setenv may invalidate the pointer from getenv.
        // nullopt keeps an unset variable apart from an empty one.
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        // An unset variable has to be removed, not set to "", or the environment would not return
        // to its earlier state.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::optional<std::string> savedXdg, savedHome;
};

TEST_F(StoragePathsTest, UserDataDirectoryFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/driftaway"},
        {std::nullopt, "/home/player", "/home/player/.local/share/driftaway"},
        {"", "/home/player", "/home/player/.local/share/driftaway"},             // empty: unset
        {"relative/dir", "/home/player", "/home/player/.local/share/driftaway"}, // relative: invalid
        {std::nullopt, std::nullopt, ""},                                        // never the working directory
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        // Both variables are set for every case, so nothing carries over from the case before.
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(StoragePaths::UserDataDirectory(), c.expected)
            << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
    }
}

TEST_F(StoragePathsTest, DefaultFilesLiveInTheUserDataDirectory) {
    Set("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(engine::PreferenceStore::DefaultPath(), std::filesystem::path("/data/xdg/driftaway/prefs.sqlite"));
    EXPECT_EQ(engine::AppEvents::DefaultFile(), std::filesystem::path("/data/xdg/driftaway/events.jsonl"));
    // The same two files must move along when the directory comes from HOME instead.
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", "/home/player");
    EXPECT_EQ(engine::PreferenceStore::DefaultPath(),
              std::filesystem::path("/home/player/.local/share/driftaway/prefs.sqlite"));
    EXPECT_EQ(engine::AppEvents::DefaultFile(),
              std::filesystem::path("/home/player/.local/share/driftaway/events.jsonl"));
}

TEST_F(StoragePathsTest, WithoutAUserDataDirectoryNothingIsWrittenAndTheReasonIsGiven) {
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    EXPECT_EQ(engine::PreferenceStore::DefaultPath(), std::filesystem::path());
    engine::PreferenceStore store;
    // The empty default path is refused with the shared NoDirectory text, so no file appears in
    // the working directory.
    EXPECT_FALSE(store.Open(engine::PreferenceStore::DefaultPath()));
    EXPECT_EQ(store.LastError(), StoragePaths::NoDirectory);

    engine::AppEvents events;
    events.Init({});
    // Init returns nothing that is checked here; the missing directory shows at the first event,
    // with the same reason as for the store.
    EXPECT_FALSE(events.ActivateApp());
    EXPECT_EQ(events.WriteError(), StoragePaths::NoDirectory);
}

} // namespace
