#pragma once
// Where the game keeps its per-user files on desktop builds.
#include <filesystem>

namespace engine {

class StoragePaths {
public:
    // Why UserDataDirectory() is empty.
    static constexpr const char* NoDirectory =
        "no folder for the player's files: neither HOME nor XDG_DATA_HOME is set";

    // $XDG_DATA_HOME/driftaway when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/driftaway; empty when neither is set (never the working
    // directory, where files would scatter). Read from the environment on every call;
    // nothing is created.
    static std::filesystem::path UserDataDirectory();
    // UserDataDirectory() / name, or empty when that is empty.
    static std::filesystem::path UserDataFile(const char* name);
};

} // namespace engine
