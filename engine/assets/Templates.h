#pragma once
// Object templates: Templates/<path>.json of the asset folder, one object tree each in
// the form of SceneLoader.h, instantiated by path ("Objects/Log") under a parent.
// Each file is read and parsed once; instances are built from the parsed tree.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class Templates {
public:
    // "Objects/Log" -> "Templates/Objects/Log.json", the path under the asset folder.
    static std::string FileOf(std::string_view path);
    // The parsed file; nullptr and why when it cannot be read, is not JSON, or the path
    // leaves the asset folder.
    static std::shared_ptr<const nlohmann::json> Get(std::string_view path, std::string& error);

    // A new instance under parent, its handlers run. A bad template gives nullptr, an
    // error line, and stops the running engine with exit status 1; an empty reference
    // gives nullptr and an error line.
    static SceneObject* Instantiate(Scene& scene, const TemplateRef& ref, Transform* parent = nullptr);

    // Forgets the files read and checked so far (after the asset folder or files change).
    static void ClearCache();

private:
    friend class SceneLoader;
    struct Entry {
        bool read = false;
        std::shared_ptr<const nlohmann::json> json; // null when the file is bad
        std::string readError;
        std::optional<std::string> checked; // SceneLoader::CheckTemplate's finding
        bool checking = false;              // a check of this file is under way
    };
    static std::unordered_map<std::string, std::unique_ptr<Entry>>& Cache();
    static Entry& EntryFor(const std::string& fullPath);
};

} // namespace engine
