#pragma once
// The table of every component type: its name in scene files, how to add and copy
// one, its scene-set fields and its methods callable by name. The scene loader,
// instantiation, delayed calls and animation events all read it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class SceneObject;
class LoadContext;
struct RefRemap;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    // Points references into an instantiated copy at the copy's own objects.
    std::function<void(Component&, const RefRemap&)> remap;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const std::string& argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(SceneObject&)> add;
    // Empty for a type that cannot be copied.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

template <class T> class TypeBuilder;

// Each component type that the scene sets or that is called by name specialises this
// beside its class: `static void Declare(TypeBuilder<T>& type);`.
template <class T> struct Fields {
    static void Declare(TypeBuilder<T>&) {}
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T> TypeInfo& Register(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    const TypeInfo* FindFor(const Component& component) const;

private:
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // A scene-set field; the value kinds are those of FieldCodec.
    template <class M> TypeBuilder& Field(std::string name, M T::*member);
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info.methods.push_back(
            {std::move(name), [method](Component& c, const std::string&) { (static_cast<T&>(c).*method)(); }});
        return *this;
    }
    TypeBuilder& Method(std::string name, void (T::*method)(const std::string&)) {
        info.methods.push_back({std::move(name), [method](Component& c, const std::string& argument) {
                                    (static_cast<T&>(c).*method)(argument);
                                }});
        return *this;
    }
    // The fields and methods that a base class declares.
    template <class Base> TypeBuilder& Inherit() {
        TypeBuilder<Base> base(info);
        Fields<Base>::Declare(base);
        return *this;
    }

private:
    TypeInfo& info;
};

} // namespace engine

#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <class T> TypeInfo& TypeRegistry::Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = std::type_index(typeid(T));
    info->add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info->clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    TypeBuilder<T> builder(*info);
    Fields<T>::Declare(builder);
    return Add(std::move(info));
}

template <class T> template <class M> TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, M T::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](Component& c, const nlohmann::json& value, LoadContext& context) {
        FieldCodec<M>::Read(static_cast<T&>(c).*member, value, context);
    };
    if constexpr (FieldCodec<M>::HoldsReferences)
        field.remap = [member](Component& c, const RefRemap& remap) {
            FieldCodec<M>::Remap(static_cast<T&>(c).*member, remap);
        };
    info.fields.push_back(std::move(field));
    return *this;
}

} // namespace engine
