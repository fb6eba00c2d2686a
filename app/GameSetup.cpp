#include "app/GameSetup.h"

#include <cstdlib>
#include <filesystem>

#include "app/Autoplay.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/AppEvents.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "game/GameComponents.h"
#include "game/core/PauseManager.h"
#include "game/data/AES256Cipher.h"
#include "game/data/UserDataManager.h"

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
    if (options.hasSeed) engine::Random::Seed(options.seed);
    // A key or vector given in the environment that the cipher cannot take would leave
    // the whole session unsaved: told before play, not after.
    if ((std::getenv("DRIFTAWAY_SAVE_KEY") || std::getenv("DRIFTAWAY_SAVE_IV")) &&
        !game::AES256Cipher::LoadSettings(&error)) {
        error = "saved data: " + error;
        return false;
    }
    if (!options.prefs.empty()) {
        // Told now, though the store itself is opened only when first used.
        if (std::optional<std::string> problem = engine::PreferenceStore::CheckFile(options.prefs)) {
            error = "--prefs: " + *problem;
            return false;
        }
        game::UserDataManager::SetStoreFile(options.prefs);
    }
    game::UserDataManager::SetNewGame(options.newGame);
    game::PauseManager::SetPlayerAtScreen(PersonAtScreen(options));
    engine::AppEvents& events = engine::AppEvents::Get();
    if (!options.events.empty()) events.SetFile(options.events);
    if (events.GetFile().empty()) {
        error = std::string(engine::StoragePaths::NoDirectory) + " (or give --events FILE)";
        return false;
    }
    // A file that cannot be written at all is told now; one that stops taking events in
    // play is told once, and play goes on.
    if (!options.events.empty())
        if (std::optional<std::string> problem = events.CheckFile()) {
            error = "--events " + options.events + ": " + *problem;
            return false;
        }
    // On a phone the analytics facility, like the data folder, answers in a later frame.
    events.SetInitMode(options.phone ? engine::AppEvents::InitMode::NextFrame : engine::AppEvents::InitMode::Immediate);
    if (const char* mode = std::getenv("DRIFTAWAY_APP_EVENTS"); mode && std::string(mode) == "fail")
        events.SetInitMode(engine::AppEvents::InitMode::Fail);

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
    if (options.autoplay) engine.scene().CreateObject("Autoplay").AddComponent<Autoplay>();
    return true;
}

} // namespace app
