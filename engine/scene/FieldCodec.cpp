/*
 * Turns JSON values from scene files into typed fields and throws a LoadError at the first value
 * that does not fit. The Read functions check a value's kind and size before converting it, and
 * failures carry the context's current location, to whose key the list codecs add an index.
 * References take two steps: reading one parses its path and queues a resolver, and RunDeferred
 * later looks the object up. RunDeferred must therefore run once the objects exist, while the
 * context and the fields to be filled are still in place.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Empty parts are left out, so a location with only a key reads "<scene>, key 'speed'".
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

// The queued resolvers hold references to the fields they fill and to this context, so neither may
// move or be freed before this call.
void LoadContext::RunDeferred() {
    // A resolver may not add more, but be safe if one does.
    for (size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
}

namespace detail {

// Never returns, because Fail throws. Callers rely on that and convert the value straight after
// the check, with no else.
void WrongKind(LoadContext& context, const char* expected, const nlohmann::json& got) {
    context.Fail(std::string("expected ") + expected + ", found " + JsonFile::Quote(got));
}

float ReadFloat(const nlohmann::json& j, LoadContext& context) {
    if (!j.is_number()) WrongKind(context, "a number", j);
    // Checked as a double, since converting an out-of-range double to float is undefined: 1e39 is
    // refused because float ends near 3.4e38. Whole numbers pass too, so 3 reads as 3.0f.
    if (std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        WrongKind(context, "a number within float range", j);
    return j.get<float>();
}

SceneObject& ResolveObject(const FileLocation& at, LoadContext& context, const std::string& path) {
    SceneObject* object = context.findObject ? context.findObject(path) : nullptr;
    if (!object) LoadContext::Fail(at, "reference to nothing: no object at '" + path + "'");
    return *object;
}

// Matches the exact registered type, so a component of a derived class is not found under its
// base's name. An unknown name and a missing component both give nullptr, and the caller reports
// the failure.
Component* FindComponentByName(SceneObject& object, const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info) return nullptr;
    for (const auto& c : object.Components()) {
        const Component& component = *c;
        // Destroyed components can still sit in the object's list until the scene flushes them,
        // hence the Alive test.
        if (component.Alive() && std::type_index(typeid(component)) == info->type) return c.get();
    }
    return nullptr;
}

const char* RegisteredName(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(type));
    // The fallback is the implementation's own type name, whose spelling differs between
    // compilers; it is fit for messages, not for lookups.
    return info ? info->name.c_str() : type.name();
}

std::string ReadText(const nlohmann::json& j, LoadContext& context, const char* expected) {
    if (!j.is_string()) WrongKind(context, expected, j);
    return j.get<std::string>();
}

std::size_t ListSize(const nlohmann::json& j, LoadContext& context) {
    if (!j.is_array()) WrongKind(context, "a list", j);
    return j.size();
}

void CheckListSize(const nlohmann::json& j, LoadContext& context, std::size_t count) {
    if (!j.is_array() || j.size() != count)
        WrongKind(context, ("a list of exactly " + std::to_string(count) + " values").c_str(), j);
}

const nlohmann::json& Element(const nlohmann::json& list, std::size_t index) { return list[index]; }

// On null both outputs stay untouched, and typeName is written only when the object form has a
// "component" key. Callers therefore pass in empty strings and take an empty typeName to mean that
// no type was asked for.
bool ReadReference(const nlohmann::json& j, LoadContext& context, std::string& path, std::string& typeName) {
    if (j.is_null()) return false;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
        path = j["object"].get<std::string>();
        if (j.contains("component")) typeName = ReadText(j["component"], context, "a component type name");
    } else {
        // Also reached by an object whose "object" key is absent or not a text.
        WrongKind(context, "a reference (an object path or {\"object\": path, \"component\": type})", j);
    }
    return true;
}

} // namespace detail

void FieldCodec<int>::Read(int& v, const nlohmann::json& j, LoadContext& c) {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!j.is_number_integer()) detail::WrongKind(c, "a whole number", j);
    // Unsigned values are compared as unsigned, because reading them as int64_t could wrap:
    // 18446744073709551615 would become -1 and pass the range test.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > 0x7FFFFFFFull
                               : j.get<int64_t>() < -0x80000000ll || j.get<int64_t>() > 0x7FFFFFFFll)
        detail::WrongKind(c, "a whole number that fits in 32 bits", j);
    v = j.get<int>();
}

void FieldCodec<bool>::Read(bool& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_boolean()) detail::WrongKind(c, "true or false", j);
    v = j.get<bool>();
}

void FieldCodec<std::string>::Read(std::string& v, const nlohmann::json& j, LoadContext& c) {
    v = detail::ReadText(j, c, "a text");
}

void FieldCodec<Vec2>::Read(Vec2& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != 2) detail::WrongKind(c, "[x, y]", j);
    v = {detail::ReadFloat(j[0], c), detail::ReadFloat(j[1], c)};
}

void FieldCodec<Vec3>::Read(Vec3& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_array() || j.size() != 3) detail::WrongKind(c, "[x, y, z]", j);
    v = {detail::ReadFloat(j[0], c), detail::ReadFloat(j[1], c), detail::ReadFloat(j[2], c)};
}

void FieldCodec<Quat>::Read(Quat& v, const nlohmann::json& j, LoadContext& c) {
    // The file holds three angles, not four quaternion components, so a list of four values fails
    // in the Vec3 codec.
    Vec3 euler;
    FieldCodec<Vec3>::Read(euler, j, c);
    v = Quat::Euler(euler);
}

void FieldCodec<uint32_t>::Read(uint32_t& v, const nlohmann::json& j, LoadContext& c) {
    // The parser stores non-negative whole numbers as unsigned, so a negative or fractional number
    // falls through to the list check and is refused there. A number is the mask itself: 5 selects
    // layers 0 and 2.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > 0xFFFFFFFFull) c.Fail("a layer mask has 32 bits");
        v = j.get<uint32_t>();
        return;
    }
    if (!j.is_array()) detail::WrongKind(c, "a layer mask (a whole number or a list of layer names)", j);
    const ProjectSettings& settings = ProjectSettings::Current();
    // Built up in a local, so v keeps its old value if a name fails. Layers 1 and 3 give 2 | 8 =
    // 10, a repeated name changes nothing, and an empty list gives 0.
    uint32_t mask = 0;
    for (const auto& name : j) {
        if (!name.is_string()) detail::WrongKind(c, "a layer name", name);
        const int layer = settings.NameToLayer(name.get<std::string>());
        if (layer < 0) c.Fail("unknown layer '" + name.get<std::string>() + "'");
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
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested as well because sscanf ignores trailing text, so the three-part
        // pattern alone would also match a nine-character colour and lose its alpha. "#ff8000"
        // gives 255, 128 and 0, stored as 1, about 0.502 and 0.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) detail::WrongKind(c, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", j);
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        detail::WrongKind(c, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", j);
    // List values are stored as given, neither divided by 255 nor clamped; three values get an
    // alpha of 1.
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
    // Keys are passed on in file order, without sorting here. A two-value key such as [0.5, 2]
    // gets zero for both tangents.
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            detail::WrongKind(c, "a key [time, value] or [time, value, inTangent, outTangent]", k);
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
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) detail::WrongKind(c, "a template path", j);
    v.path = j.get<std::string>();
    // With no checkTemplate set, the path is accepted unchecked; otherwise a non-empty answer is
    // the reason for failing.
    if (c.checkTemplate)
        if (const std::string why = c.checkTemplate(v.path); !why.empty()) c.Fail("template '" + v.path + "': " + why);
}

} // namespace engine
