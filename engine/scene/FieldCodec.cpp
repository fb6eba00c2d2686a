/*
 * Turns JSON values from scene files into typed field values and reports bad ones as a LoadError
 * that says where they stand. A Read checks the kind first, and Fail throws, so the lines after a
 * check can rely on it. References take a second step: reading only queues them with Defer, and
 * RunDeferred looks up their targets once the objects exist.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/assets/JsonFile.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

std::string FileLocation::Describe() const {
    std::string text = file.empty() ? std::string("<scene>") : file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!component.empty()) text += ", component '" + component + "'";
    if (!key.empty()) text += ", key '" + key + "'";
    return text;
}

void LoadContext::Fail(const FileLocation& at, std::string_view message) {
    throw LoadError(at.Describe() + ": " + std::string(message));
}

void LoadContext::RunDeferred() {
    // A resolver may not add more, but be safe if one does.
    for (size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
}

namespace detail {

void WrongKind(LoadContext& context, const char* expected, const nlohmann::json& got) {
    context.Fail(std::string("expected ") + expected + ", found " + JsonFile::Quote(got));
}

float ReadFloat(const nlohmann::json& j, LoadContext& context) {
    if (!j.is_number()) WrongKind(context, "a number", j);
    // Tested as a double, before narrowing: 1e39 is a valid double but lies above the largest
    // float, about 3.4e38.
    if (std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        WrongKind(context, "a number within float range", j);
    return j.get<float>();
}

// Takes the location as an argument because this runs from a deferred resolver, when the context's
// own location has moved on to other values.
SceneObject& ResolveObject(const FileLocation& at, LoadContext& context, const std::string& path) {
    SceneObject* object = context.findObject ? context.findObject(path) : nullptr;
    if (!object) LoadContext::Fail(at, "reference to nothing: no object at '" + path + "'");
    return *object;
}

// Returns nullptr both for an unregistered type name and for an object without such a component;
// the reference codec reports either as a missing component.
Component* FindComponentByName(SceneObject& object, const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info) return nullptr;
    for (const auto& c : object.Components()) {
        const Component& component = *c;
        // The dynamic type must match exactly, so a component derived from the named type is not
        // found. Dead components can still sit in the list until the end of the frame and are
        // skipped.
        if (component.Alive() && std::type_index(typeid(component)) == info->type) return c.get();
    }
    return nullptr;
}

const char* RegisteredName(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    // A type that is not registered falls back to the name the C++ implementation gives it, which
    // is good enough for an error text.
    return info ? info->name.c_str() : type.name();
}

} // namespace detail

void FieldCodec<uint32_t>::Read(uint32_t& v, const nlohmann::json& j, LoadContext& c) {
    // The JSON parser stores whole numbers from zero up as unsigned, so a negative number drops
    // through to the list check and is refused there.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > 0xFFFFFFFFull) c.Fail("a layer mask has 32 bits");
        v = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) detail::WrongKind(c, "a layer mask (a whole number or a list of layer names)", j);
    const ProjectSettings& settings = ProjectSettings::Current();
    uint32_t mask = 0;
    for (const auto& name : j) {
        if (!name.is_string()) detail::WrongKind(c, "a layer name", name);
        const int layer = settings.NameToLayer(name.get<std::string>());
        if (layer < 0) c.Fail("unknown layer '" + name.get<std::string>() + "'");
        // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing, and an empty list
        // gives 0.
        mask |= 1u << layer;
    }
    v = mask;
}

void FieldCodec<Rect>::Read(Rect& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != 4) detail::WrongKind(c, "[x, y, width, height]", j);
    v = {detail::ReadFloat(j[0], c), detail::ReadFloat(j[1], c), detail::ReadFloat(j[2], c),
         detail::ReadFloat(j[3], c)};
}

void FieldCodec<Color>::Read(Color& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked as well because sscanf ignores text after its last field.
        // "#ff8000" has 7 characters and gives 255, 128, 0 with alpha left at 255, so the colour
        // becomes about (1, 0.5, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) detail::WrongKind(c, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", j);
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        detail::WrongKind(c, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", j);
    // Numbers in a list are taken as they are, without the division by 255 and without clamping; a
    // missing alpha means opaque.
    v = {detail::ReadFloat(j[0], c), detail::ReadFloat(j[1], c), detail::ReadFloat(j[2], c),
         j.size() == 4 ? detail::ReadFloat(j[3], c) : 1.0f};
}

void FieldCodec<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& j, LoadContext& c) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (name == "Linear")
            v = AnimationCurve::Linear();
        else if (name == "EaseInOut")
            v = AnimationCurve::EaseInOut();
        else
            c.Fail("unknown curve '" + name + "' (Linear, EaseInOut, a number or a list of keys)");
        return;
    }
    if (j.is_number()) {
        v = AnimationCurve::Constant(0.0f, 1.0f, detail::ReadFloat(j, c));
        return;
    }
    if (!j.is_array()) detail::WrongKind(c, "a curve (a list of [time, value, inTangent, outTangent])", j);
    std::vector<Keyframe> keys;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            detail::WrongKind(c, "a key [time, value] or [time, value, inTangent, outTangent]", k);
        // A short key keeps zero tangents: [0.5, 2] becomes time 0.5, value 2, flat on both sides.
        // Keys stay in file order.
        Keyframe key{detail::ReadFloat(k[0], c), detail::ReadFloat(k[1], c), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = detail::ReadFloat(k[2], c);
            key.outTangent = detail::ReadFloat(k[3], c);
        }
        keys.push_back(key);
    }
    v = AnimationCurve(std::move(keys));
}

void FieldCodec<TemplateRef>::Read(TemplateRef& v, const nlohmann::json& j, LoadContext& c) {
    // Null gives an empty reference, which tests false.
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) detail::WrongKind(c, "a template path", j);
    v.path = j.get<std::string>();
    // The check is optional: when the loader has set none, the path is accepted as text. An empty
    // answer from it means the template is fine.
    if (c.checkTemplate)
        if (const std::string why = c.checkTemplate(v.path); !why.empty()) c.Fail("template '" + v.path + "': " + why);
}

} // namespace engine
