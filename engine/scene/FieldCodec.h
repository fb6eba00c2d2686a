#pragma once
// How each kind of scene-set value is read from a scene file, and how references are
// pointed at the copy when an object tree is instantiated.
//
// Kinds: numbers, booleans, texts, Vec2/Vec3 ([x, y, z]), rotations (Euler degrees),
// colours ([r, g, b, a] or "#rrggbb[aa]"), enumerations by name (EnumNames), curves,
// references (an object path, or {"object": path, "component": type}), templates (a
// template file's path), lists and fixed arrays of these.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// The declarations alone: every reading of a value is in FieldCodec.cpp, so that the
// headers of the components need not compile the whole of nlohmann's.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Geometry.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class SceneObject;
class Transform;
class Component;

// A bad scene or template file; the message names the file, object, component and key.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where in a file a value is being read, for error messages.
struct FileLocation {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string key;
    std::string Describe() const;
};

class LoadContext {
public:
    FileLocation where;

    [[noreturn]] void Fail(std::string_view message) const { Fail(where, message); }
    [[noreturn]] static void Fail(const FileLocation& at, std::string_view message);

    // References are resolved once every object of the file exists.
    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }
    void RunDeferred();

    // Set by the loader: the object at a path of the file being read (nullptr if none).
    std::function<SceneObject*(std::string_view path)> findObject;
    // Set by the loader: "" when a template path names a template that reads and
    // builds, else why it does not.
    std::function<std::string(std::string_view path)> checkTemplate;

private:
    std::vector<std::function<void()>> deferred;
};

// Old object -> its copy, for one instantiation.
struct RefRemap {
    std::unordered_map<const Object*, Object*> copies;
    template <class T> T* Find(const T* original) const {
        auto it = copies.find(original);
        return it == copies.end() ? nullptr : static_cast<T*>(it->second);
    }
};

// A template file named by its path under assets/Templates, e.g. "Objects/Log".
struct TemplateRef {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// Names of an enumeration for scene files; specialise with
//   static constexpr std::pair<E, const char*> entries[] = {{E::A, "A"}, ...};
template <class E> struct EnumNames;

template <class E> const char* EnumName(E value) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (v == value) return n;
    return "?";
}

template <class V, class = void> struct FieldCodec {
    static_assert(sizeof(V) == 0, "no scene-file codec for this field type");
};

namespace detail {
[[noreturn]] void WrongKind(LoadContext& context, const char* expected, const nlohmann::json& got);
float ReadFloat(const nlohmann::json& j, LoadContext& context);
// The text of a string value; anything else fails as not being what is expected.
std::string ReadText(const nlohmann::json& j, LoadContext& context, const char* expected);
// The number of elements of a list; anything else fails as not being a list.
std::size_t ListSize(const nlohmann::json& j, LoadContext& context);
// The same, for a list of exactly count elements.
void CheckListSize(const nlohmann::json& j, LoadContext& context, std::size_t count);
const nlohmann::json& Element(const nlohmann::json& list, std::size_t index);
// A reference's object path and, when given, component type; false for null (no object).
bool ReadReference(const nlohmann::json& j, LoadContext& context, std::string& path, std::string& typeName);
SceneObject& ResolveObject(const FileLocation& at, LoadContext& context, const std::string& path);
// The component named by type on the object, or the first that is a T.
Component* FindComponentByName(SceneObject& object, const std::string& typeName);
const char* RegisteredName(const std::type_info& type);
} // namespace detail

template <> struct FieldCodec<float> {
    static constexpr bool HoldsReferences = false;
    static void Read(float& v, const nlohmann::json& j, LoadContext& c) { v = detail::ReadFloat(j, c); }
};

template <> struct FieldCodec<int> {
    static constexpr bool HoldsReferences = false;
    static void Read(int& v, const nlohmann::json& j, LoadContext& c);
};

// A layer mask: a whole number, or a list of layer names from the project settings.
template <> struct FieldCodec<uint32_t> {
    static constexpr bool HoldsReferences = false;
    static void Read(uint32_t& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<bool> {
    static constexpr bool HoldsReferences = false;
    static void Read(bool& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<std::string> {
    static constexpr bool HoldsReferences = false;
    static void Read(std::string& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<Vec2> {
    static constexpr bool HoldsReferences = false;
    // [x, y]
    static void Read(Vec2& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<Vec3> {
    static constexpr bool HoldsReferences = false;
    // [x, y, z]
    static void Read(Vec3& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<Rect> {
    static constexpr bool HoldsReferences = false;
    // [x, y, width, height]
    static void Read(Rect& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<Quat> {
    static constexpr bool HoldsReferences = false;
    // Euler degrees [x, y, z]
    static void Read(Quat& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<Color> {
    static constexpr bool HoldsReferences = false;
    static void Read(Color& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<AnimationCurve> {
    static constexpr bool HoldsReferences = false;
    // [[time, value, inTangent, outTangent], ...], or "Linear", "EaseInOut", or a
    // number for a constant curve.
    static void Read(AnimationCurve& v, const nlohmann::json& j, LoadContext& c);
};

template <> struct FieldCodec<TemplateRef> {
    static constexpr bool HoldsReferences = false;
    static void Read(TemplateRef& v, const nlohmann::json& j, LoadContext& c);
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool HoldsReferences = false;
    static void Read(E& v, const nlohmann::json& j, LoadContext& c) {
        const std::string name = detail::ReadText(j, c, "the name of a value");
        for (const auto& [value, text] : EnumNames<E>::entries)
            if (name == text) {
                v = value;
                return;
            }
        std::string known;
        for (const auto& entry : EnumNames<E>::entries) known += std::string(known.empty() ? "" : ", ") + entry.second;
        c.Fail("unknown value '" + name + "' (one of: " + known + ")");
    }
};

template <class T> struct FieldCodec<Ref<T>> {
    static constexpr bool HoldsReferences = true;
    static void Read(Ref<T>& ref, const nlohmann::json& j, LoadContext& c) {
        ref.Reset();
        std::string path, typeName;
        if (!detail::ReadReference(j, c, path, typeName)) return;
        c.Defer([&ref, path, typeName, at = c.where, &c] {
            SceneObject& object = detail::ResolveObject(at, c, path);
            if constexpr (std::is_same_v<T, SceneObject>) {
                ref = &object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                ref = &object.transform();
            } else {
                T* found = nullptr;
                if (!typeName.empty())
                    found = dynamic_cast<T*>(detail::FindComponentByName(object, typeName));
                else
                    found = object.template GetComponent<T>();
                if (!found)
                    LoadContext::Fail(at, "'" + path + "' has no component " +
                                              (typeName.empty() ? detail::RegisteredName(typeid(T)) : typeName));
                ref = found;
            }
        });
    }
    static void Remap(Ref<T>& ref, const RefRemap& remap) {
        if (T* copy = remap.Find<T>(ref.Raw()); copy && ref) ref = copy;
    }
};

template <class V> struct FieldCodec<std::vector<V>> {
    static constexpr bool HoldsReferences = FieldCodec<V>::HoldsReferences;
    static void Read(std::vector<V>& v, const nlohmann::json& j, LoadContext& c) {
        // Sized first: deferred references point into the elements.
        const std::size_t size = detail::ListSize(j, c);
        v.clear();
        v.resize(size);
        const std::string key = c.where.key;
        for (size_t i = 0; i < size; ++i) {
            c.where.key = key + "[" + std::to_string(i) + "]";
            FieldCodec<V>::Read(v[i], detail::Element(j, i), c);
        }
        c.where.key = key;
    }
    static void Remap(std::vector<V>& v, const RefRemap& remap) {
        if constexpr (HoldsReferences)
            for (V& e : v) FieldCodec<V>::Remap(e, remap);
    }
};

template <class V, size_t N> struct FieldCodec<std::array<V, N>> {
    static constexpr bool HoldsReferences = FieldCodec<V>::HoldsReferences;
    static void Read(std::array<V, N>& v, const nlohmann::json& j, LoadContext& c) {
        detail::CheckListSize(j, c, N);
        const std::string key = c.where.key;
        for (size_t i = 0; i < N; ++i) {
            c.where.key = key + "[" + std::to_string(i) + "]";
            FieldCodec<V>::Read(v[i], detail::Element(j, i), c);
        }
        c.where.key = key;
    }
    static void Remap(std::array<V, N>& v, const RefRemap& remap) {
        if constexpr (HoldsReferences)
            for (V& e : v) FieldCodec<V>::Remap(e, remap);
    }
};

} // namespace engine
