/*
 * Set-up that fuzz targets call for each input but that does its work once per process, held in
 * function-local statics whose initialisers run on the first call. One function registers the
 * component types and loads the project settings; the other builds a temporary folder of links to
 * the shipped assets. A failure they detect aborts the process, so no input runs on a half-made
 * set-up.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "game/GameComponents.h"
#include "tests/engine/storage/TempDirectory.h"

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
    // Goes, with what the target wrote into it, when the process ends.
    static const TempDirectory mirror;
    // Relies on the folder above, so that static has to come first.
    static const bool made = [] {
        namespace fs = std::filesystem;
        if (mirror.Path().empty()) {
            std::fprintf(stderr, "fuzz: cannot make a temporary folder\n");
            std::abort();
        }
        const fs::path shipped = DRIFTAWAY_ASSETS_DIR;
        // Templates is a real folder here: were it a link, files written into Templates/Fuzz would
        // land among the shipped assets. Its entries are therefore linked one level down.
        fs::create_directories(mirror.Path() / "Templates" / "Fuzz");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Templates")
                fs::create_directory_symlink(entry.path(), mirror.Path() / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Templates"))
            fs::create_directory_symlink(entry.path(), mirror.Path() / "Templates" / entry.path().filename());
        return true;
    }();
    (void)made;
    return mirror.Path();
}

} // namespace fuzz
