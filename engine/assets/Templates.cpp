/*
 * Turns a template path into a parsed JSON tree and, through SceneLoader, into objects in a scene.
 * Get checks the path, then reads the file into a cached entry that later calls share. Instantiate
 * leaves the building to SceneLoader and turns a reported error into a log line and an engine
 * stop.
 */
#include "engine/assets/Templates.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

// Keyed by full path, so another asset folder reads its own files.
std::unordered_map<std::string, std::unique_ptr<Templates::Entry>>& Templates::Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Entry>> cache;
    return cache;
}

// The reference holds while other entries are added, but ClearCache destroys the entry behind it.
Templates::Entry& Templates::EntryFor(const std::string& fullPath) {
    auto& slot = Cache()[fullPath];
    if (!slot) slot = std::make_unique<Entry>();
    return *slot;
}

std::string Templates::FileOf(std::string_view path) { return "Templates/" + std::string(path) + ".json"; }

std::shared_ptr<const nlohmann::json> Templates::Get(std::string_view path, std::string& error) {
    const std::string file = FileOf(path);
    if (std::string why = Assets::CheckRelative(path); !why.empty()) {
        error = "template " + why;
        return nullptr;
    }
    Entry& entry = EntryFor(Assets::FullPath(file).string());
    if (!entry.read) {
        // Set before the read, so a failure is remembered too and repeats its error without
        // reading the file again.
        entry.read = true;
        std::string why;
        if (std::optional<nlohmann::json> parsed = JsonFile::Read(file, why))
            entry.json = std::make_shared<const nlohmann::json>(std::move(*parsed));
        else
            entry.readError = why;
    }
    if (!entry.json) error = entry.readError;
    return entry.json;
}

SceneObject* Templates::Instantiate(Scene& scene, const TemplateRef& ref, Transform* parent) {
    if (!ref) {
        Log::Error("instantiate: no template given");
        return nullptr;
    }
    std::string error;
    SceneObject* root = SceneLoader::InstantiateTemplate(scene, ref, parent, &error);
    // A null root with an empty error is neither logged nor a reason to stop here.
    if (!root && !error.empty()) {
        Log::Error(error);
        if (Engine* engine = Engine::Current()) engine->Stop(1, error);
    }
    return root;
}

void Templates::ClearCache() { Cache().clear(); }

} // namespace engine
