#include "engine/storage/StoragePaths.h"

#include <cstdlib>

namespace engine {

std::filesystem::path StoragePaths::UserDataDirectory() {
    // Relative XDG values are invalid by the XDG rules and would scatter files by cwd.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "driftaway";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "driftaway";
    return {};
}

std::filesystem::path StoragePaths::UserDataFile(const char* name) {
    std::filesystem::path directory = UserDataDirectory();
    return directory.empty() ? directory : directory / name;
}

} // namespace engine
