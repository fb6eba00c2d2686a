/*
 * Keeps string settings as rows of one SQLite table. Open vets the path with CheckFile, makes the
 * folders, connects and creates the table; reading and writing need that connection and fail
 * without it. Each such call prepares its own statement, binds the key and steps it once. Failures
 * pass through Fail, which fills the shared lastError, and successes clear it. Completed writes
 * and deletes end by calling SavedFiles::Persist.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/storage/SavedFiles.h"
#include "engine/storage/StoragePaths.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Finalizes the statement on every way out of a method, early failures included; an unfinalized
// one would keep the connection alive after sqlite3_close_v2.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Returns null when the SQL cannot be compiled, for instance when the table is missing, so callers
// test the result before binding.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

// SQLITE_TRANSIENT: SQLite copies the text, so the view need not outlive the call.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

} // namespace

PreferenceStore::~PreferenceStore() { Close(); }

// Leaves the source with a null db, so only one object ever closes the connection.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : db(std::exchange(other.db, nullptr)), lastError(std::move(other.lastError)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    // Without this test a self-move would close the connection it is meant to keep.
    if (this != &other) {
        Close();
        db = std::exchange(other.db, nullptr);
        lastError = std::move(other.lastError);
    }
    return *this;
}

// Adds SQLite's own message while a connection exists. That message describes the latest call on
// db, so Fail must run before Close or any further SQLite call. It returns false so that callers
// can return its result directly.
bool PreferenceStore::Fail(std::string what) const {
    lastError = std::move(what);
    if (db != nullptr) {
        lastError += ": ";
        lastError += sqlite3_errmsg(db);
    }
    return false;
}

bool PreferenceStore::Open(const std::filesystem::path& path) {
    Close();
    lastError.clear();
    // Close has already made db null, so this text gets no SQLite message appended.
    if (std::optional<std::string> problem = CheckFile(path)) return Fail(*std::move(problem));

    std::error_code error;
    // A bare file name, and InMemory too, has no parent and needs no folder made.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return Fail("cannot create " + path.parent_path().string() + ": " + error.message());
    }

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite usually hands back a connection even when opening fails; Fail reads the reason from
    // it, and Close then releases it.
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Fail("cannot open " + path.string());
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Set before the setup statements, so that they too wait for another process holding the file.
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    // The default rollback journal with full sync: each autocommit write is on disk
    // before it returns, and no -wal/-shm side files are left beside the store.
    // The first real read happens here, so a file that is not a database fails on the
    // schema statement, before anything is written to it.
    const char* setup = "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS preferences ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " value TEXT NOT NULL);";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot use " + path.string() + " as a preference store");
        Close();
        return false;
    }
    return true;
}

// Setting db to null makes a repeated call harmless, such as the destructor's after an explicit
// Close.
void PreferenceStore::Close() {
    if (db == nullptr) return;
    sqlite3_close_v2(db);
    db = nullptr;
}

bool PreferenceStore::Read(std::string_view key, std::optional<std::string>& value) const {
    // Emptied first, so a false return never leaves an old value behind.
    value.reset();
    if (db == nullptr) return Fail("store is not open");
    Statement statement = Prepare(db, "SELECT value FROM preferences WHERE key = ?1");
    if (!statement || !BindText(statement.get(), 1, key)) return Fail("cannot read a preference");
    // The key is the primary key, so one step is enough: SQLITE_ROW brings the value, SQLITE_DONE
    // means there is no such key, and both count as success.
    const int step = sqlite3_step(statement.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) return Fail("cannot read a preference");
    lastError.clear();
    if (step == SQLITE_ROW) {
        // The text is fetched before its size, so that the size counts bytes of the UTF-8 form.
        // The pointer dies with the statement, hence the copy, and the explicit size keeps
        // embedded zero bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const int size = sqlite3_column_bytes(statement.get(), 0);
        value = text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    return true;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> value;
    // A failed read also ends in the fallback, but leaves its reason in lastError.
    if (Read(key, value) && value) return *std::move(value);
    return std::string(fallback);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (db == nullptr) return Fail("store is not open");
    // One statement covers both new and existing keys, so no other writer can get between a lookup
    // and the write.
    Statement statement = Prepare(db, "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
                                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!statement || !BindText(statement.get(), 1, key) || !BindText(statement.get(), 2, value) ||
        sqlite3_step(statement.get()) != SQLITE_DONE)
        return Fail("cannot write a preference");
    lastError.clear();
    // SQLITE_DONE means the autocommit has finished, so Persist copies a file that already holds
    // the change.
    SavedFiles::Persist();
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (db == nullptr) return Fail("store is not open");
    // Selects a constant because only the presence of a row matters, not its value.
    Statement statement = Prepare(db, "SELECT 1 FROM preferences WHERE key = ?1");
    if (!statement || !BindText(statement.get(), 1, key)) return Fail("cannot read a preference");
    const int step = sqlite3_step(statement.get());
    if (step != SQLITE_ROW && step != SQLITE_DONE) return Fail("cannot read a preference");
    lastError.clear();
    return step == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    if (db == nullptr) return Fail("store is not open");
    Statement statement = Prepare(db, "DELETE FROM preferences WHERE key = ?1");
    if (!statement || !BindText(statement.get(), 1, key) || sqlite3_step(statement.get()) != SQLITE_DONE)
        return Fail("cannot delete a preference");
    lastError.clear();
    SavedFiles::Persist();
    return true;
}

// With no user directory this is an empty path, which CheckFile answers with NoDirectory.
std::filesystem::path PreferenceStore::DefaultPath() { return StoragePaths::UserDataFile("prefs.sqlite"); }

std::optional<std::string> PreferenceStore::CheckFile(const std::filesystem::path& path) {
    if (path.empty()) return StoragePaths::NoDirectory;
    if (path == InMemory) return std::nullopt; // SQLite's own name, whatever the folder holds
    std::error_code error;
    // SQLite writes its journal beside the store, so the store's folder must take new files.
    auto writable = [](const std::filesystem::path& p) { return ::access(p.c_str(), W_OK | X_OK) == 0; };
    // A bare name such as prefs.sqlite lives in the working directory, and access needs "." for
    // that, not an empty path.
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The error_code overload does not throw; a missing file simply gives a status for which
    // exists is false.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) return path.string() + " is a directory";
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a file";
        std::ifstream in(path, std::ios::binary);
        if (!in) return "cannot read " + path.string();
        // An empty file is an empty store; anything else starts with SQLite's header.
        static constexpr char header[] = "SQLite format 3";
        // Sixteen bytes: the 15 characters and the closing zero, which is part of the header. A
        // file of 0 bytes passes, one of 1 to 15 bytes is refused.
        char start[sizeof header] = {};
        in.read(start, sizeof start);
        if (in.gcount() > 0 &&
            (in.gcount() < std::streamsize(sizeof start) || std::memcmp(start, header, sizeof header) != 0))
            return path.string() + " is not a preference store";
        if (::access(path.c_str(), W_OK) != 0) return "cannot write to " + path.string() + ": it is read-only";
        if (!writable(parent))
            return "cannot write to " + path.string() + ": its folder " + parent.string() + " is read-only";
        return std::nullopt;
    }
    // The folders that Open would make must not pass through a file, and the first that
    // is there must take them.
    for (std::filesystem::path folder = parent; !folder.empty(); folder = folder.parent_path()) {
        const std::filesystem::file_status above = std::filesystem::status(folder, error);
        if (std::filesystem::exists(above)) {
            if (!std::filesystem::is_directory(above))
                return "cannot create " + path.string() + ": " + folder.string() + " is not a folder";
            if (!writable(folder)) return "cannot create " + path.string() + ": " + folder.string() + " is read-only";
            break;
        }
        // The root is its own parent, so without this the loop could run forever there.
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

} // namespace engine
