#pragma once
// Preference store files in the states that a real disk or a real player can leave
// them in, made directly with SQLite.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_store {

// Overwrites every page after the first (the schema) with garbage: the file still
// opens, but reading a value fails as on a damaged disk. The store must be closed.
inline void DamagePages(const std::filesystem::path& file) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    unsigned char size[2] = {};
    io.seekg(16);
    io.read(reinterpret_cast<char*>(size), 2);
    const std::size_t stored = size[0] * 256u + size[1];
    const std::size_t pageSize = stored == 1 ? 65536u : stored; // 1 stands for 65536
    const std::size_t length = std::filesystem::file_size(file);
    if (length <= pageSize) return;
    const std::vector<char> garbage(length - pageSize, '\xA5');
    io.seekp(static_cast<std::streamoff>(pageSize));
    io.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// Makes every write of a key LIKE pattern fail, as a full disk would, while other
// keys are still written and everything can be read.
inline bool RefuseWrites(const std::filesystem::path& file, const std::string& pattern) {
    sqlite3* db = nullptr;
    const std::string sql = "CREATE TRIGGER refuse_insert BEFORE INSERT ON preferences WHEN NEW.key LIKE '" + pattern +
                            "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                            "CREATE TRIGGER refuse_update BEFORE UPDATE ON preferences WHEN NEW.key LIKE '" +
                            pattern + "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    const bool done = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

} // namespace testing_store
