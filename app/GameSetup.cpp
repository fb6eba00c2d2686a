#include "app/GameSetup.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"

namespace app {

bool SetUpGame(engine::Engine& engine, const Options& options, std::string& error) {
    if (!options.assets.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(options.assets, ec);
        if (ec || !std::filesystem::is_directory(folder, ec)) {
            error = "--assets " + options.assets + ": no such folder";
            return false;
        }
        engine::Assets::SetRoot(folder);
    }
    engine::DataFolder::SetPhoneMode(options.phone);

    engine::RegisterEngineComponents();
    game::RegisterGameComponents();

    // The layers and tags come first: the scene names them.
    if (!engine::ProjectSettingsFile::Load(error)) return false;
    engine::SceneLoadResult scene = engine::SceneLoader::LoadScene(
        engine.scene(), options.scene.empty() ? std::string(MainScene) : "Scenes/" + options.scene + ".scene.json");
    if (!scene) {
        error = scene.error;
        return false;
    }
    return true;
}

} // namespace app
