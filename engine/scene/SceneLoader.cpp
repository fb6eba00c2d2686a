/*
 * Turns parsed JSON into scene objects by walking it recursively. A FileBuild handles one scene
 * file or one template instance: it creates the objects, applies their settings, components and
 * children, and keeps the current place in its LoadContext for error messages. References wait
 * until Finish, when the objects they name exist; if anything throws, Discard removes the recorded
 * roots. A template inside a file gets a nested FileBuild, and the instance's own settings are
 * laid over the result. The entry points open a BuildScope first and clean up before it closes, so
 * handlers never meet a half-built tree.
 */
#include "engine/scene/SceneLoader.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Templates.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

// Template instances nested deeper than this are taken for a template that holds itself.
constexpr int MaxTemplateDepth = 16;
constexpr const char* InstantiatedAt = " (instantiated at ";

std::string Indexed(const std::string& key, size_t index) { return key + "[" + std::to_string(index) + "]"; }

// An empty parent path means a root: ("", "Boat") gives "Boat", while ("Boat", "Body") gives
// "Boat/Body".
std::string JoinPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// Joins names for error messages and takes an array of C strings as well as a vector of strings.
// An empty list reads "none", so the message still makes sense.
template <class Names> std::string List(const Names& names) {
    std::string text;
    for (const auto& n : names) {
        if (!text.empty()) text += ", ";
        text += n;
    }
    return text.empty() ? "none" : text;
}

// A LoadError is passed on as it stands because its text already says where it happened. Other
// exceptions, such as those of the JSON library, know nothing of the file, so its name goes in
// front.
std::string ErrorText(const std::exception& e, const std::string& file) {
    if (dynamic_cast<const LoadError*>(&e)) return e.what();
    return file + ": " + e.what();
}

// The objects of one file (a scene, or one template instance) and the context in which
// its values and references are read.
class FileBuild {
public:
    // fromRoot: references are paths from the first object built ("." is that object).
    FileBuild(Scene& scene, std::string file, bool fromRoot, int depth)
        : scene(scene), fromRoot(fromRoot), depth(depth) {
        context.where.file = std::move(file);
        context.findObject = [this](std::string_view path) { return Find(path); };
        context.checkTemplate = [](std::string_view path) { return SceneLoader::CheckTemplate(path); };
    }
    // The findObject lambda holds this, so a copy would go on searching the roots of the build it
    // was copied from.
    FileBuild(const FileBuild&) = delete;
    FileBuild& operator=(const FileBuild&) = delete;

    void SceneFile(const json& root);
    // One object (and its subtree) under parent; listKey/index say where the file holds it.
    SceneObject& Object(const json& j, Transform* parent, const std::string& parentPath, const std::string& listKey,
                        bool isRoot);
    // Resolves the references once every object of the file exists.
    void Finish() { context.RunDeferred(); }
    // Removes what was built; no handler has run on it yet.
    void Discard() {
        // Later roots go first. Children need no entry of their own, since they go with their
        // root, and a Ref that has gone null is skipped.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (SceneObject* root = it->Get()) scene.DestroyImmediate(*root);
        roots.clear();
    }

    const std::string& File() const { return context.where.file; }

    // Filled as soon as a root exists, not when it is complete, so that Discard can reach a
    // half-built one. Find starts here too; in a template build the front entry is the object that
    // "." names.
    std::vector<Ref<SceneObject>> roots;

private:
    SceneObject* Find(std::string_view path) const;
    SceneObject& Instance(const json& j, Transform* parent, const std::string& parentPath, bool isRoot);
    void Properties(SceneObject& object, const json& j);
    void Components(SceneObject& object, const json& list, bool overriding);
    void Fields(Component& component, const TypeInfo& type, const json& j);
    void Children(SceneObject& object, const json& list, const std::string& path);

    Scene& scene;
    LoadContext context;
    bool fromRoot;
    // 0 for a scene file or the outermost template, and one more for each template instance nested
    // inside it.
    int depth;
};

void FileBuild::SceneFile(const json& root) {
    context.where.objectPath.clear();
    context.where.component.clear();
    context.where.key.clear();
    if (!root.is_object()) detail::WrongKind(context, "a scene ({\"objects\": [...]})", root);
    // Keys are checked before the first object is made, so a misspelt "objects" gives an error
    // instead of an empty scene.
    for (const auto& [key, value] : root.items())
        if (key != "objects") {
            context.where.key = key;
            context.Fail("unknown key (a scene file holds \"objects\")");
        }
    // A scene file without "objects" is valid and builds nothing.
    if (!root.contains("objects")) return;
    const json& objects = root["objects"];
    context.where.key = "objects";
    if (!objects.is_array()) detail::WrongKind(context, "a list of objects", objects);
    for (size_t i = 0; i < objects.size(); ++i) Object(objects[i], nullptr, "", Indexed("objects", i), true);
}

// Builds a plain object directly or hands over to Instance when a "template" key is present.
// Parents are created before their children, because a child needs its parent's transform. Any
// failure leaves by exception, and the caller that owns the FileBuild does the cleaning up.
SceneObject& FileBuild::Object(const json& j, Transform* parent, const std::string& parentPath,
                               const std::string& listKey, bool isRoot) {
    // The object has no name yet, so until one is read an error points at the parent and the list
    // entry, such as "children[2]".
    context.where.objectPath = parentPath;
    context.where.component.clear();
    context.where.key = listKey;
    if (!j.is_object()) detail::WrongKind(context, "an object", j);
    static const char* const keys[] = {"name",      "layer",      "tag",      "active",
                                       "transform", "components", "children", "template"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) {
            // The bad key may come before the name has been read, so the name is fetched here just
            // for the message, and only if it is a string.
            if (j.contains("name") && j["name"].is_string())
                context.where.objectPath = JoinPath(parentPath, j["name"].get<std::string>());
            context.where.key = key;
            context.Fail("unknown key (an object has " + List(keys) + ")");
        }
    }
    // This comes before the name check because an instance may leave its name out and keep that of
    // the template's root.
    if (j.contains("template")) return Instance(j, parent, parentPath, isRoot);

    context.where.key = "name";
    if (!j.contains("name")) context.Fail("an object needs a name");
    std::string name;
    FieldCodec<std::string>::Read(name, j["name"], context);
    // Find splits paths at '/', so a name containing one could never be reached by a reference.
    if (name.empty() || name.find('/') != std::string::npos) context.Fail("a name is not empty and has no '/'");

    SceneObject& object = scene.CreateObject(name, parent);
    // Recorded before the properties, components and children are read, since any of those can
    // throw and Discard must then find this object.
    if (isRoot) roots.emplace_back(&object);
    const std::string path = JoinPath(parentPath, name);
    context.where.objectPath = path;
    Properties(object, j);
    if (j.contains("components")) Components(object, j["components"], false);
    if (j.contains("children")) Children(object, j["children"], path);
    return object;
}

// Builds the template with a FileBuild of its own, then applies this entry's keys to the root. The
// template's references are resolved inside the nested build, from its own root, before any
// override. References in the overrides are read with the outer context, so they are paths of the
// file that holds the instance.
SceneObject& FileBuild::Instance(const json& j, Transform* parent, const std::string& parentPath, bool isRoot) {
    context.where.key = "template";
    std::string path;
    FieldCodec<std::string>::Read(path, j["template"], context);
    // Until the template's root is there, the instance goes by its own name or the template's.
    const bool named = j.contains("name") && j["name"].is_string();
    // For "Objects/Log" the last part is "Log". Without a slash rfind gives npos, and npos + 1
    // wraps to 0, so the whole path is used.
    context.where.objectPath =
        JoinPath(parentPath, named ? j["name"].get<std::string>() : path.substr(path.rfind('/') + 1));
    // Without this limit a template holding an instance of itself would recurse until the stack
    // ran out. A scene file builds at depth 0, so 16 templates inside one another pass and the
    // 17th fails here.
    if (depth >= MaxTemplateDepth)
        context.Fail("templates nest more than " + std::to_string(MaxTemplateDepth) + " deep; does '" + path +
                     "' hold an instance of itself?");
    std::string error;
    // Object reads the tree by reference, so this shared pointer has to be held until the nested
    // build is done.
    std::shared_ptr<const json> tree = Templates::Get(path, error);
    if (!tree) context.Fail(error);

    SceneObject* root = nullptr;
    {
        // The parent is passed straight through, so the new root hangs in its final place from the
        // start. Paths in messages begin again at the template's root, because the nested context
        // names the template file.
        FileBuild inner(scene, Assets::FullPath(Templates::FileOf(path)).string(), true, depth + 1);
        try {
            root = &inner.Object(*tree, parent, "", "", true);
            inner.Finish();
        } catch (const std::exception& e) {
            // This build has not recorded the new root yet, so the nested one must remove its own
            // objects before the error travels on.
            inner.Discard();
            // Nested instances name the outermost place, where a designer would look first.
            std::string why = ErrorText(e, inner.File());
            // Say a scene holds template A, which holds B, and B is bad. The first catch adds the
            // place in A; the next one cuts that off and adds the place in the scene. With no such
            // text find gives npos and the whole message stays.
            why = why.substr(0, why.find(InstantiatedAt));
            throw LoadError(why + InstantiatedAt + context.where.Describe() + ")");
        }
    }
    // From here on this build's Discard is responsible for the root. An instance that is not a
    // root needs no entry, as it goes with the object it hangs from.
    if (isRoot) roots.emplace_back(root);

    // The instance's own settings replace the template root's.
    context.where.objectPath = JoinPath(parentPath, root->Name());
    if (j.contains("name")) {
        context.where.key = "name";
        std::string name;
        FieldCodec<std::string>::Read(name, j["name"], context);
        if (name.empty() || name.find('/') != std::string::npos) context.Fail("a name is not empty and has no '/'");
        root->SetName(name);
        context.where.objectPath = JoinPath(parentPath, name);
    }
    Properties(*root, j);
    if (j.contains("components")) Components(*root, j["components"], true);
    if (j.contains("children")) Children(*root, j["children"], context.where.objectPath);
    return *root;
}

// Touches only what the keys name and leaves the rest as it is. That lets it serve both a new
// object, which keeps its defaults, and an instance, which keeps the template's values.
void FileBuild::Properties(SceneObject& object, const json& j) {
    const ProjectSettings& settings = ProjectSettings::Current();
    context.where.component.clear();
    if (j.contains("layer")) {
        context.where.key = "layer";
        if (!j["layer"].is_string()) detail::WrongKind(context, "a layer name", j["layer"]);
        const std::string name = j["layer"].get<std::string>();
        const int layer = settings.NameToLayer(name);
        // Accepted layers run from 0 to 31; any other result is reported as an unknown name.
        if (layer < 0 || layer >= 32)
            context.Fail("unknown layer '" + name + "' (ProjectSettings.json has " + List(settings.layers) + ")");
        object.SetLayer(layer);
    }
    if (j.contains("tag")) {
        context.where.key = "tag";
        if (!j["tag"].is_string()) detail::WrongKind(context, "a tag name", j["tag"]);
        const std::string tag = j["tag"].get<std::string>();
        if (!settings.HasTag(tag))
            context.Fail("unknown tag '" + tag + "' (ProjectSettings.json has " + List(settings.tags) + ")");
        object.SetTag(tag);
    }
    if (j.contains("active")) {
        context.where.key = "active";
        bool active = true;
        FieldCodec<bool>::Read(active, j["active"], context);
        // The scene is inside a BuildScope here, so this only sets the flag; handlers are left to
        // the end of the build.
        object.SetActive(active);
    }
    if (j.contains("transform")) {
        context.where.key = "transform";
        const json& t = j["transform"];
        if (!t.is_object()) detail::WrongKind(context, "{\"position\", \"rotation\", \"scale\"}", t);
        Transform& transform = object.transform();
        // Each part is set by itself: an instance that gives only "position" keeps the template's
        // rotation and scale.
        for (const auto& [key, value] : t.items()) {
            context.where.key = "transform." + key;
            Vec3 v;
            if (key == "position") {
                FieldCodec<Vec3>::Read(v, value, context);
                transform.SetLocalPosition(v);
            } else if (key == "rotation") {
                FieldCodec<Vec3>::Read(v, value, context);
                transform.SetLocalEulerAngles(v);
            } else if (key == "scale") {
                FieldCodec<Vec3>::Read(v, value, context);
                transform.SetLocalScale(v);
            } else {
                context.Fail("unknown key (a transform has position, rotation in Euler degrees, scale)");
            }
        }
    }
}

// With overriding false each entry adds a component, even a second one of the same type. With
// overriding true an entry first looks for a component of that type on the root and adds one only
// if there is none.
void FileBuild::Components(SceneObject& object, const json& list, bool overriding) {
    context.where.component.clear();
    context.where.key = "components";
    if (!list.is_array()) detail::WrongKind(context, "a list of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        context.where.component.clear();
        context.where.key = Indexed("components", i);
        if (!entry.is_object()) detail::WrongKind(context, "a component ({\"type\": ..., fields})", entry);
        context.where.key = "type";
        if (!entry.contains("type")) context.Fail("a component needs a type");
        std::string typeName;
        FieldCodec<std::string>::Read(typeName, entry["type"], context);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        // The type is used below without another test, so Fail must not return.
        if (!type) context.Fail("unknown component type '" + typeName + "'");
        context.where.component = typeName;

        Component* component = nullptr;
        if (overriding) component = detail::FindComponentByName(object, typeName);
        if (!component) component = &type->add(object);
        Fields(*component, *type, entry);
    }
    context.where.component.clear();
}

void FileBuild::Fields(Component& component, const TypeInfo& type, const json& j) {
    // The JSON library's default object keeps its keys sorted, so fields are set in that order and
    // not as written in the file. No field may rely on another having been set first.
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        context.where.key = key;
        // Registered fields are looked up first, so a type that registers a field called "enabled"
        // would get the value in place of the component's own switch.
        if (const FieldInfo* field = type.FindField(key)) {
            field->read(component, value, context);
        } else if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, value, context);
            component.SetEnabled(enabled);
        } else {
            std::vector<std::string> names;
            for (const FieldInfo& f : type.fields) names.push_back(f.name);
            context.Fail("unknown field (" + type.name + " has " + List(names) + ")");
        }
    }
}

void FileBuild::Children(SceneObject& object, const json& list, const std::string& path) {
    context.where.component.clear();
    context.where.key = "children";
    if (!list.is_array()) detail::WrongKind(context, "a list of objects", list);
    for (size_t i = 0; i < list.size(); ++i) Object(list[i], &object.transform(), path, Indexed("children", i), false);
}

// Gives null for an empty path or when nothing matches. A template path is searched from the first
// root. In a scene file the first part picks the root: "World/Character/Body" looks for
// "Character/Body" under "World".
SceneObject* FileBuild::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (fromRoot) {
        SceneObject* root = roots.empty() ? nullptr : roots.front().Get();
        if (!root || path == ".") return root;
        Transform* found = root->transform().Find(path);
        return found ? &found->sceneObject() : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const Ref<SceneObject>& ref : roots) {
        SceneObject* root = ref.Get();
        // Several roots may share a name. A bare name gives the first of them, while a longer path
        // goes on to the next one when the rest is not found under this root.
        if (!root || root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->sceneObject();
    }
    return nullptr;
}

} // namespace

SceneLoadResult SceneLoader::LoadScene(Scene& scene, std::string_view relativePath) {
    Assets::FileRead read = Assets::ReadFile(relativePath);
    if (!read) return {read.error, {}};
    return LoadSceneText(scene, *read.bytes, Assets::FullPath(relativePath).string());
}

SceneLoadResult SceneLoader::LoadSceneText(Scene& scene, std::string_view text, const std::string& file) {
    SceneLoadResult result;
    std::optional<json> root = JsonFile::Parse(text, file, result.error);
    if (!root) return result;
    Scene::BuildScope scope(scene); // handlers run when it ends, after the return value is made
    FileBuild build(scene, file, false, 0);
    try {
        build.SceneFile(*root);
        build.Finish();
    } catch (const std::exception& e) {
        // Must happen while the scope is still open; once it ends, the scene would wake whatever
        // was left.
        build.Discard();
        result.error = ErrorText(e, file);
        return result;
    }
    // Set only after Finish has succeeded, so a failed load returns an error and no roots.
    result.roots = build.roots;
    return result;
}

SceneObject* SceneLoader::InstantiateTemplate(Scene& scene, std::string_view path, Transform* parent,
                                              std::string* error) {
    std::string why;
    std::shared_ptr<const json> tree = Templates::Get(path, why);
    // A Ref and not a plain pointer, because handlers run when the scope below closes and may
    // destroy the object; the Ref then reads null.
    Ref<SceneObject> made;
    if (tree) {
        // Closes with this block, before made is tested. If the caller already has a scope open,
        // the handlers wait for the outermost one, and the returned object has not been woken yet.
        Scene::BuildScope scope(scene);
        const std::string file = Assets::FullPath(Templates::FileOf(path)).string();
        FileBuild build(scene, file, true, 0);
        try {
            made = &build.Object(*tree, parent, "", "", true);
            build.Finish();
        } catch (const std::exception& e) {
            build.Discard();
            made.Reset();
            why = ErrorText(e, file);
        }
    }
    // A root that its own handler destroyed at once is no fault of the file.
    if (!made && error) *error = why;
    return made.Get();
}

SceneObject* SceneLoader::InstantiateTemplate(Scene& scene, const TemplateRef& ref, Transform* parent,
                                              std::string* error) {
    return InstantiateTemplate(scene, std::string_view(ref.path), parent, error);
}

// Builds the template once in a scratch scene and keeps the outcome in its cache entry, failures
// included. A path that CheckRelative refuses is turned down before it gets an entry.
std::string SceneLoader::CheckTemplate(std::string_view path) {
    if (std::string why = Assets::CheckRelative(path); !why.empty()) return why;
    const std::string file = Assets::FullPath(Templates::FileOf(path)).string();
    Templates::Entry& entry = Templates::EntryFor(file);
    // This asks whether a result exists, not whether it is good: a stored empty string means the
    // template passed.
    if (entry.checked) return *entry.checked;
    if (entry.checking) return {}; // a template that names itself: the check under way covers it
    // Building can come back here through the context's checkTemplate. If A names B and B names A,
    // the inner call for A returns at once and the recursion ends.
    entry.checking = true;
    std::string why;
    if (std::shared_ptr<const json> tree = Templates::Get(path, why)) {
        // A scene of its own whose objects go before their build ends, so no handler runs.
        Scene scratch;
        Scene::BuildScope scope(scratch);
        FileBuild build(scratch, file, true, 0);
        try {
            build.Object(*tree, nullptr, "", "", true);
            build.Finish();
        } catch (const std::exception& e) {
            why = ErrorText(e, file);
        }
        // Runs after success as well as failure, and before the scope closes. Locals are destroyed
        // in reverse order, so the build goes first, then the scope, then the scratch scene both
        // refer to.
        build.Discard();
    }
    entry.checking = false;
    entry.checked = why;
    return why;
}

} // namespace engine
