/*
 * Tests a string key-value store kept in an SQLite file, using real files in a temporary directory
 * that is new for each test. Values are written through one store and read back through the same
 * store, a reopened one, a second one or another process, which covers durability and locking as
 * well as lookup. Writes need a successful Open first. Failures are expected to show as a false
 * return with a text in LastError, while GetString answers with its fallback.
 */
#include "engine/storage/PreferenceStore.h"

#include "TempDirectory.h"
#include "support/DamagedStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The path is empty when the directory could not be made, and File() would then point into the
    // working directory. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }
    std::filesystem::path File() const { return temp.Path() / "prefs.sqlite"; }

    // Destroyed with the fixture, after the stores local to the test body have closed their files.
    TempDirectory temp;
};

// Reads in binary mode so that contents compare byte for byte; a file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PreferenceStoreTest, SetGetHasAndDelete) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    EXPECT_TRUE(store.IsOpen());

    EXPECT_FALSE(store.HasKey("sound"));
    EXPECT_EQ(store.GetString("sound", "on"), "on");
    EXPECT_EQ(store.GetString("sound"), "");

    ASSERT_TRUE(store.SetString("sound", "off")) << store.LastError();
    EXPECT_TRUE(store.HasKey("sound"));
    EXPECT_EQ(store.GetString("sound", "on"), "off");

    ASSERT_TRUE(store.SetString("sound", "on")) << store.LastError();
    EXPECT_EQ(store.GetString("sound", "?"), "on");

    ASSERT_TRUE(store.SetString("stage", "7"));
    ASSERT_TRUE(store.DeleteKey("sound")) << store.LastError();
    EXPECT_FALSE(store.HasKey("sound"));
    EXPECT_EQ(store.GetString("sound", "gone"), "gone");
    EXPECT_EQ(store.GetString("stage"), "7"); // only the named key goes
    // Deleting an absent key counts as success, so the result does not tell whether the key
    // existed.
    EXPECT_TRUE(store.DeleteKey("never-set"));
}

TEST_F(PreferenceStoreTest, EmptyValueIsStoredAndDiffersFromMissing) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    ASSERT_TRUE(store.SetString("name", ""));
    EXPECT_TRUE(store.HasKey("name"));
    // The fallback stands in for a missing key only; a stored empty string must come back as it
    // is.
    EXPECT_EQ(store.GetString("name", "fallback"), "");
    ASSERT_TRUE(store.SetString("", "empty key"));
    EXPECT_EQ(store.GetString(""), "empty key");
}

// Read gives two answers: the return value says whether the lookup worked, and the optional says
// whether the key exists. GetString folds both kinds of absence into its fallback.
TEST_F(PreferenceStoreTest, ReadTellsAMissingKeyFromAFailedRead) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    ASSERT_TRUE(store.SetString("stage", "4"));
    std::optional<std::string> value;
    ASSERT_TRUE(store.Read("stage", value));
    EXPECT_EQ(value, "4");
    ASSERT_TRUE(store.Read("sound", value)) << "a missing key is an answer";
    EXPECT_EQ(value, std::nullopt);

    // Closed before the damage is done, so that the next read comes from the file and not from
    // pages this connection has cached.
    store.Close();
    testing_store::DamagePages(File());
    // Opening still succeeds here; the damage only shows when the stored rows are read.
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    // Filled beforehand to show that a failed Read clears the old value instead of leaving it to
    // be mistaken for a result.
    value = "stale";
    EXPECT_FALSE(store.Read("stage", value)) << "a damaged page is no answer";
    EXPECT_EQ(value, std::nullopt);
    // SQLite's text for a corrupt file is "database disk image is malformed".
    EXPECT_NE(store.LastError().find("malformed"), std::string::npos) << store.LastError();
    EXPECT_EQ(store.GetString("stage", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(File())) << store.LastError();
        ASSERT_TRUE(store.SetString("stage", "12"));
        ASSERT_TRUE(store.SetString("language", "ko"));
        ASSERT_TRUE(store.DeleteKey("language"));
        store.Close();
        EXPECT_FALSE(store.IsOpen());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    EXPECT_EQ(store.GetString("stage"), "12");
    EXPECT_FALSE(store.HasKey("language"));
}

TEST_F(PreferenceStoreTest, WriteIsOnDiskWhenTheWriterDiesWithoutClosing) {
    // Forked before the parent opens a store, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PreferenceStore store;
        // The child reports through its exit status, since a test failure recorded in its own
        // memory would not reach the parent.
        const bool ok = store.Open(File()) && store.SetString("coins", "340");
        _exit(ok ? 0 : 1); // no destructor, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    EXPECT_EQ(store.GetString("coins"), "340");
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    PreferenceStore first, second;
    ASSERT_TRUE(first.Open(File())) << first.LastError();
    ASSERT_TRUE(second.Open(File())) << second.LastError();

    ASSERT_TRUE(first.SetString("from-first", "1"));
    EXPECT_EQ(second.GetString("from-first"), "1");
    ASSERT_TRUE(second.SetString("from-second", "2"));
    EXPECT_EQ(first.GetString("from-second"), "2");
    // first wrote this key itself, so it would still answer "1" if it kept its own copy of values.
    ASSERT_TRUE(second.SetString("from-first", "changed"));
    EXPECT_EQ(first.GetString("from-first"), "changed");
    ASSERT_TRUE(first.DeleteKey("from-second"));
    EXPECT_FALSE(second.HasKey("from-second"));
}

TEST_F(PreferenceStoreTest, ForkedChildAndParentWriteConcurrentlyWithoutLoss) {
    constexpr int Writes = 200;
    // The pipe is a starting gate: the child blocks on reading one byte, which the parent sends
    // once its own store is open.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With its own write end closed, the child gets end of file if the parent exits early,
        // instead of waiting forever.
        close(ready[1]);
        PreferenceStore store;
        bool ok = store.Open(File());
        char go = 0;
        // The read stands before ok in the condition so that the child waits for the signal even
        // when its Open failed.
        ok = read(ready[0], &go, 1) == 1 && ok; // start together with the parent
        for (int i = 0; ok && i < Writes; ++i) {
            ok = store.SetString("child/" + std::to_string(i), "c" + std::to_string(i));
            // Overwrites of one shared key make the writers fight over the same row.
            ok = ok && store.SetString("shared", "child");
        }
        _exit(ok ? 0 : 1);
    }
    close(ready[0]);
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    ASSERT_EQ(write(ready[1], "g", 1), 1);
    close(ready[1]);
    // Failures are counted and checked after waitpid, because an ASSERT inside the loop would
    // return and leave the child unreaped. Each process makes 400 writes, 200 to its own keys and
    // 200 to the shared one.
    int failures = 0;
    for (int i = 0; i < Writes; ++i) {
        if (!store.SetString("parent/" + std::to_string(i), "p" + std::to_string(i))) ++failures;
        if (!store.SetString("shared", "parent")) ++failures;
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw a failed write";
    EXPECT_EQ(failures, 0) << store.LastError();

    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(File())) << reader.LastError();
    for (int i = 0; i < Writes; ++i) {
        EXPECT_EQ(reader.GetString("child/" + std::to_string(i)), "c" + std::to_string(i));
        EXPECT_EQ(reader.GetString("parent/" + std::to_string(i)), "p" + std::to_string(i));
    }
    // Either process may have written last, so both values are right, but nothing else is.
    const std::string shared = reader.GetString("shared");
    EXPECT_TRUE(shared == "child" || shared == "parent") << shared;

    // A plain read-only connection checks the file independently of PreferenceStore. For a sound
    // database integrity_check returns a single row, "ok".
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    // The statement must be finalized first, as sqlite3_close refuses to close a connection that
    // still has one. The column text belongs to the statement too, so it is compared before this.
    sqlite3_finalize(check);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    // An unrelated row that would vanish if one of the texts below ran as SQL, such as the DROP
    // TABLE one.
    ASSERT_TRUE(store.SetString("guard", "still here"));
    // The last text gives its length, 3 + 1 + 6 = 10 bytes, because a string built from the bare
    // literal would end at the NUL.
    const std::string texts[] = {
        "it's",
        "\"double\" and 'single' quotes",
        "x'); DROP TABLE preferences; --",
        "' OR '1'='1",
        "?1 ?2 :name @name $name",
        "100% _wild_ \\escaped\\",
        "안녕하세요; SELECT * FROM preferences",
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : texts) {
        // The value is derived from the key, so a mix-up between rows shows, and the odd
        // characters pass through both columns.
        ASSERT_TRUE(store.SetString(text, text + "=value")) << text << ": " << store.LastError();
        EXPECT_TRUE(store.HasKey(text)) << text;
        EXPECT_EQ(store.GetString(text), text + "=value") << text;
    }
    EXPECT_FALSE(store.HasKey("nul")); // the bytes after NUL are part of the key
    EXPECT_EQ(store.GetString("guard"), "still here");
    // Pasted into a DELETE, "' OR '1'='1" would match every row; the guard row shows that only the
    // named keys go.
    for (const std::string& text : texts) ASSERT_TRUE(store.DeleteKey(text)) << text;
    EXPECT_EQ(store.GetString("guard"), "still here");
}

TEST_F(PreferenceStoreTest, OpenCreatesMissingParentDirectories) {
    const std::filesystem::path nested = temp.Path() / "a" / "b" / "c" / "prefs.sqlite";
    PreferenceStore store;
    ASSERT_TRUE(store.Open(nested)) << store.LastError();
    ASSERT_TRUE(store.SetString("k", "v"));
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
}

TEST_F(PreferenceStoreTest, OpeningANonDatabaseFileIsReportedAndLeavesItAlone) {
    const std::filesystem::path path = temp.Path() / "notes.txt";
    std::string text;
    // 37 characters times 200 make 7400 bytes, well beyond SQLite's 100-byte header, so the file
    // is refused for its content and not for being short.
    for (int i = 0; i < 200; ++i) text += "This is a text file, not a database. ";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // Open looks at it.
    std::ofstream(path, std::ios::binary) << text;

    PreferenceStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, OpeningPathsThatCannotHoldAStoreIsReported) {
    const std::filesystem::path blocker = temp.Path() / "plain-file";
    std::ofstream(blocker) << "x";
    const std::filesystem::path paths[] = {
        temp.Path(),              // a directory
        blocker / "prefs.sqlite", // parent is a file
    };
    for (const std::filesystem::path& path : paths) {
        PreferenceStore store;
        EXPECT_FALSE(store.Open(path)) << path;
        EXPECT_FALSE(store.IsOpen()) << path;
        EXPECT_FALSE(store.LastError().empty()) << path;
    }
}

// CheckFile returns nullopt when it finds no obstacle, and otherwise a text that names the
// problem.
TEST_F(PreferenceStoreTest, CheckFileTellsWhatOpenWouldRefuseWithoutOpening) {
    std::ofstream(temp.Path() / "plain-file") << "x";
    std::ofstream(temp.Path() / "empty");
    PreferenceStore made;
    ASSERT_TRUE(made.Open(File())) << made.LastError();
    made.Close();
    struct Case {
        std::filesystem::path path;
        // Otherwise a part of the text that CheckFile must return.
        const char* problem; // nullptr: Open may succeed
    };
    const Case cases[] = {
        {File(), nullptr},
        {temp.Path() / "empty", nullptr}, // an empty file is an empty store
        {temp.Path() / "new" / "deeper" / "prefs.sqlite", nullptr},
        {"", "HOME"},
        {temp.Path(), "is a directory"},
        {temp.Path() / "plain-file", "not a preference store"},
        {temp.Path() / "plain-file" / "deeper" / "prefs.sqlite", "plain-file is not a folder"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> problem = PreferenceStore::CheckFile(c.path);
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt) << c.path;
            // Open is not tried on these paths: it would create the "new" directories and spoil
            // the check after the loop that nothing was made.
            continue;
        }
        ASSERT_TRUE(problem) << c.path;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        // The two must agree: a path that CheckFile objects to has to fail in Open as well.
        PreferenceStore store;
        EXPECT_FALSE(store.Open(c.path)) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "new")) << "nothing is made";
    EXPECT_EQ(ReadFile(temp.Path() / "plain-file"), "x");
}

TEST_F(PreferenceStoreTest, FailedOpenClosesThePreviousFile) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File())) << store.LastError();
    // A failed Open must not leave the earlier file in use, or the write below would land in a
    // file the caller meant to leave.
    EXPECT_FALSE(store.Open(temp.Path()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetString("k", "v"));
}

TEST_F(PreferenceStoreTest, ClosedStoreAnswersWithFallbacksAndErrors) {
    PreferenceStore store;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.GetString("k", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_FALSE(store.DeleteKey("k"));
    // A store that was never opened still has to give a reason for refusing.
    EXPECT_FALSE(store.LastError().empty());
}

TEST_F(PreferenceStoreTest, MovedStoreKeepsTheOpenFile) {
    PreferenceStore first;
    ASSERT_TRUE(first.Open(File())) << first.LastError();
    PreferenceStore second = std::move(first);
    EXPECT_TRUE(second.IsOpen());
    ASSERT_TRUE(second.SetString("k", "v"));
    EXPECT_EQ(second.GetString("k"), "v");
}

} // namespace
