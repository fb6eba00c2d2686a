#include "engine/storage/PreferenceStore.h"

#include "engine/storage/SavedFiles.h"
#include "engine/storage/StoragePaths.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <utility>

namespace engine {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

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

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : db(std::exchange(other.db, nullptr)), lastError(std::move(other.lastError)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        Close();
        db = std::exchange(other.db, nullptr);
        lastError = std::move(other.lastError);
    }
    return *this;
}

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

    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return Fail("cannot create " + path.parent_path().string() + ": " + error.message());
    }
    if (std::filesystem::is_directory(path, error)) return Fail(path.string() + " is a directory");

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Fail("cannot open " + path.string());
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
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

void PreferenceStore::Close() {
    if (db == nullptr) return;
    sqlite3_close_v2(db);
    db = nullptr;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    if (db == nullptr) {
        Fail("store is not open");
        return std::string(fallback);
    }
    Statement statement = Prepare(db, "SELECT value FROM preferences WHERE key = ?1");
    if (!statement || !BindText(statement.get(), 1, key)) {
        Fail("cannot read a preference");
        return std::string(fallback);
    }
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_ROW) {
        lastError.clear();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const int size = sqlite3_column_bytes(statement.get(), 0);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    if (step == SQLITE_DONE)
        lastError.clear();
    else
        Fail("cannot read a preference");
    return std::string(fallback);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (db == nullptr) return Fail("store is not open");
    Statement statement = Prepare(db, "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
                                      " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!statement || !BindText(statement.get(), 1, key) || !BindText(statement.get(), 2, value) ||
        sqlite3_step(statement.get()) != SQLITE_DONE)
        return Fail("cannot write a preference");
    lastError.clear();
    SavedFiles::Persist();
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (db == nullptr) return Fail("store is not open");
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

std::filesystem::path PreferenceStore::DefaultPath() { return StoragePaths::UserDataDirectory() / "prefs.sqlite"; }

} // namespace engine
