#pragma once
// The asset folder and the one small layer through which every game file is read:
// scenes, templates, animations, sprites, the data folder and the project settings.
// Paths are relative to the folder and use '/'; a path from a data file that would
// leave the folder (absolute, or with a ".." part) is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    // A whole file's bytes, or why there are none.
    struct FileRead {
        std::optional<std::string> bytes;
        std::string error; // names the file; empty when bytes are there
        explicit operator bool() const { return bytes.has_value(); }
    };

    // The folder in force: the source tree's assets/ unless SetRoot chose another.
    static const std::filesystem::path& Root();
    // For --assets DIR and tests; an empty path goes back to the built-in folder.
    static void SetRoot(const std::filesystem::path& folder);

    // Empty when the path stays inside the folder, else the reason it does not.
    static std::string CheckRelative(std::string_view relative);
    // Root()/relative, for messages and for the loaders that need a real path.
    static std::filesystem::path FullPath(std::string_view relative);

    // The path with the extension added when its last part has none: resources are
    // named without theirs ("Sprites/Log" is Sprites/Log.png, "Sounds/Splash" Sounds/Splash.ogg).
    static std::string WithExtension(std::string_view path, std::string_view extension);

    static FileRead ReadFile(std::string_view relative);
    // The bytes, or nothing (missing, unreadable or outside the folder).
    static std::optional<std::string> ReadText(std::string_view relative);
    static bool Exists(std::string_view relative);
};

} // namespace engine
