#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "game/GameComponents.h"

namespace fuzz {

void SetUpGame() {
    static const bool done = [] {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Assets::SetRoot({});
        std::string error;
        if (!engine::ProjectSettingsFile::Load(error)) {
            std::fprintf(stderr, "fuzz: %s\n", error.c_str());
            std::abort();
        }
        return true;
    }();
    (void)done;
}

const std::filesystem::path& MirroredAssets() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path shipped = DRIFTAWAY_ASSETS_DIR;
        const fs::path mirror = fs::temp_directory_path() / ("driftaway-fuzz-" + std::to_string(getpid()));
        fs::remove_all(mirror);
        fs::create_directories(mirror / "Templates" / "Fuzz");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Templates")
                fs::create_directory_symlink(entry.path(), mirror / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Templates"))
            fs::create_directory_symlink(entry.path(), mirror / "Templates" / entry.path().filename());
        // The mirror goes when the process ends, however often the target ran.
        static struct Cleanup {
            fs::path path;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(path, ec);
            }
        } cleanup{mirror};
        return mirror;
    }();
    return root;
}

} // namespace fuzz
