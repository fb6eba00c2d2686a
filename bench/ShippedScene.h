#pragma once
// The shipped scene played headless, for the benchmarks that run the game itself.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/assets/ProjectSettingsFile.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/AppEvents.h"
#include "game/GameComponents.h"
#include "game/data/UserDataManager.h"
#include "game/world/FlowObject.h"

namespace bench {

// Scenes/Main.scene.json in the engine's scene, with no touch down, the random
// generator seeded, the saved data in memory (a benchmark never touches the player's
// store) and the analytics written to a file of that name in the temp folder.
inline bool LoadShippedScene(engine::Engine& engine, uint32_t seed, const char* eventsFile, std::string& error) {
    engine::Input::Reset();
    game::UserDataManager::UseStoreInMemory(std::nullopt);
    engine::Random::Seed(seed);
    engine::AppEvents& events = engine::AppEvents::Get();
    events.Reset();
    events.SetFile(std::filesystem::temp_directory_path() / eventsFile);
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    if (!engine::ProjectSettingsFile::Load(error)) return false;
    const engine::SceneLoadResult loaded = engine::SceneLoader::LoadScene(engine.scene(), "Scenes/Main.scene.json");
    if (!loaded) error = loaded.error;
    return bool(loaded);
}

// Floating objects handed out by the pool and not yet shrinking back into it.
inline int Afloat(engine::Scene& scene) {
    int afloat = 0;
    for (game::FlowObject* f : scene.FindComponents<game::FlowObject>()) afloat += f->EnableGet() ? 1 : 0;
    return afloat;
}

// Taps of one frame at random screen points through the player's input path: down at
// one frame in every `every`, up at the next. Call Tap once before each frame.
class Taps {
public:
    explicit Taps(int every) : every(every) {}
    void Tap() {
        if (fingerDown) {
            engine::Input::InjectMouseButton(false, engine::Input::MousePosition());
            fingerDown = false;
        } else if (frame % every == 0) {
            const engine::Vec2 p{engine::Random::Range(0.0f, float(engine::Input::ScreenWidth())),
                                 engine::Random::Range(0.0f, float(engine::Input::ScreenHeight()))};
            engine::Input::InjectMouseButton(true, p);
            fingerDown = true;
        }
        ++frame;
    }
    // Counts frames from here, as a new timed stretch begins.
    void Restart() { frame = 0; }

private:
    const int every;
    int frame = 0;
    bool fingerDown = false;
};

} // namespace bench
