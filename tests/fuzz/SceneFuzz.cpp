// A scene file as the game reads it, every component type of the game known. The
// objects go again before the build ends, so the reader is tried, not the handlers.
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpGame();
    engine::Log::Capture quiet;
    engine::Scene scene;
    engine::Scene::BuildScope scope(scene);
    const engine::SceneLoadResult result =
        engine::SceneLoader::LoadSceneText(scene, fuzz::Text(data, size), "Fuzz.scene.json");
    for (const engine::Ref<engine::SceneObject>& root : result.roots)
        if (engine::SceneObject* object = root.Get()) scene.DestroyImmediate(*object);
    return 0;
}
