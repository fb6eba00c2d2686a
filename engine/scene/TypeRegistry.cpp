/*
 * Holds one process-wide table of component types, looked up by name or by C++ type. The
 * registry's list owns the entries and both maps point into it, so a lookup returns null for an
 * unknown key and otherwise a pointer that lasts as long as the registry.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/core/Check.h"
#include "engine/scene/Component.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Registering a type twice keeps the first table: registration functions may run
    // once per test.
    if (auto it = byType.find(info->type); it != byType.end()) return *it->second;
    DRIFTAWAY_CHECK(!byName.count(info->name), "two component types share a name");
    // Taken before info is moved from. The TypeInfo stays at its heap address when the list grows,
    // so the pointers in both maps remain good.
    TypeInfo& stored = *info;
    byName[stored.name] = &stored;
    byType.emplace(stored.type, &stored);
    types.push_back(std::move(info));
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

} // namespace engine
