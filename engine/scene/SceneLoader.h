#pragma once
// Builds scene objects from the scene files of the asset folder.
//
// A scene file (Scenes/*.scene.json) is {"objects": [object, ...]}; an object is
//   {"name": "Boat", "layer": "FlowObject", "tag": "Untagged", "active": true,
//    "transform": {"position": [x, y, z], "rotation": [Euler degrees], "scale": [x, y, z]},
//    "components": [{"type": "TypeName", "enabled": true, "field": value, ...}],
//    "children": [object, ...]}
// where everything but the name may be left out. A template file
// (Templates/<path>.json) holds one object in this form. An object may instead be an
// instance of a template, {"template": "Objects/Log", ...}: its name, layer, tag,
// active flag and transform replace the template root's, each entry of its
// "components" sets fields of the root's component of that type (or adds one when the
// root has none), and its "children" are added under the root.
//
// References name objects by path: in a scene file from the file's roots
// ("World/Character/Body"); in a template file from the template's root, which is
// itself ".", so that an instance finds its own parts wherever it is placed.
//
// A file is built whole inside a Scene::BuildScope: every object, component, field and
// reference is in place before the first handler runs. A bad file leaves nothing of
// itself in the scene and gives an error that names the file, the object path, the
// component and the key.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

struct SceneLoadResult {
    std::string error;                   // empty on success
    std::vector<Ref<SceneObject>> roots; // the file's root objects, in file order
    explicit operator bool() const { return error.empty(); }
};

class SceneLoader {
public:
    // relativePath is under the asset folder, e.g. "Scenes/Main.scene.json".
    static SceneLoadResult LoadScene(Scene& scene, std::string_view relativePath);
    // The same from text in memory; file names it in messages.
    static SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, const std::string& file);

    // A new instance of the template under parent (a root when null); its handlers run
    // before this returns. nullptr, and why in error, when the template is bad (nullptr
    // and no error when a handler of the instance destroyed it at once).
    static SceneObject* InstantiateTemplate(Scene& scene, const TemplateRef& ref, Transform* parent,
                                            std::string* error = nullptr);
    static SceneObject* InstantiateTemplate(Scene& scene, std::string_view path, Transform* parent,
                                            std::string* error = nullptr);

    // "" when the template reads and builds without fault, else why not. Checked by a
    // build in a scene of its own that runs no handler, once per file.
    static std::string CheckTemplate(std::string_view path);
};

} // namespace engine
