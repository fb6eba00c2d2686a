#pragma once
// Small string settings (sound on, last stage, language) kept in one SQLite file.
//
// Every successful write is on disk when the call returns. Several store objects and
// several processes may open the same file; a writer waits up to BusyTimeoutMs for
// another one to finish before it gives up with an error. One store object is used
// from one thread at a time.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    static constexpr int BusyTimeoutMs = 5000;

    // The path of a store kept in memory, gone when it is closed.
    static constexpr const char* InMemory = ":memory:";

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;

    // Opens or creates the file, making missing parent directories. Closes any file
    // this store had open first. On failure (a directory, a file that is not a
    // database, no permission) returns false, leaves the store closed and LastError()
    // says why. A file that is not a database is left untouched.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return db != nullptr; }

    // The stored value in value, or nullopt there when the key is missing. False, with
    // LastError(), when the store is closed or the read fails (a damaged file): that
    // is no answer, and must not be taken for a missing key.
    bool Read(std::string_view key, std::optional<std::string>& value) const;
    // The stored value, or fallback when the key is missing, the store is closed or
    // the read fails.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // Insert or replace. False, with LastError(), when closed or the write fails.
    bool SetString(std::string_view key, std::string_view value);
    // False also when closed or the read fails; LastError() tells those apart.
    bool HasKey(std::string_view key) const;
    // True when the key is gone afterwards, whether or not it was there.
    bool DeleteKey(std::string_view key);

    // Text of the most recent failure of this store; empty after success.
    const std::string& LastError() const { return lastError; }

    // StoragePaths::UserDataDirectory() / "prefs.sqlite"; empty when there is no such directory.
    static std::filesystem::path DefaultPath();
    // Why Open(path) cannot succeed, told without opening the file (so without waiting
    // for another process that holds it): no path, a folder, a path under a file, a
    // file that is not a store, a read-only file or folder. Nothing when it may succeed.
    static std::optional<std::string> CheckFile(const std::filesystem::path& path);

private:
    bool Fail(std::string what) const;

    sqlite3* db = nullptr;
    mutable std::string lastError;
};

} // namespace engine
