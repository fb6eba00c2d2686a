// A template file beside the shipped ones, checked and built as a template field and an
// instance in a scene would have it; no handler runs on what is built.
#include "FuzzSupport.h"

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpGame();
    const std::filesystem::path& assets = fuzz::MirroredAssets();
    engine::Assets::SetRoot(assets);
    std::ofstream(assets / "Templates" / "Fuzz" / "Input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Templates::ClearCache();
    engine::Log::Capture quiet;
    if (engine::SceneLoader::CheckTemplate("Fuzz/Input").empty()) {
        engine::Scene scene;
        engine::Scene::BuildScope scope(scene);
        if (engine::SceneObject* made = engine::SceneLoader::InstantiateTemplate(scene, "Fuzz/Input", nullptr))
            scene.DestroyImmediate(*made);
    }
    return 0;
}
