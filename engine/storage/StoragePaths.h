#pragma once
// Where the game keeps its per-user files on desktop builds.
#include <filesystem>

namespace engine {

class StoragePaths {
public:
    // $XDG_DATA_HOME/driftaway when XDG_DATA_HOME is an absolute path, else
    // $HOME/.local/share/driftaway; "driftaway" relative to the working directory when
    // neither is set. Read from the environment on every call; nothing is created.
    static std::filesystem::path UserDataDirectory();
};

} // namespace engine
