/*
 * Stores component types under both their template name and their C++ type, and looks up fields
 * through base types. The name map owns each TypeInfo; the type map only points to it. Bases are
 * kept as names and resolved at each lookup, so a type may be registered before its base.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type,
                                                    std::function<std::unique_ptr<Component>()> create) {
    auto& slot = byName_[name];
    if (slot) Log::Warning("component type \"" + name + "\" registered twice; the later one wins");
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    slot->type = type;
    slot->create = std::move(create);
    byType_[type] = slot.get();
    // The reference stays good while the map grows, since the TypeInfo is a separate heap object;
    // RegisterComponent fills in fields and bases through it.
    return *slot;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

// Own fields come first, then each base depth first, so a field hides one of the same name in a
// base. A base name that is not registered is skipped.
const FieldBinding<Component>* ComponentRegistry::FindField(const TypeInfo& type,
                                                            std::string_view field) const {
    for (const auto& f : type.fields)
        if (f.name == field) return &f;
    for (const auto& baseName : type.bases)
        if (const TypeInfo* base = Find(baseName); base && base != &type)
            if (const auto* f = FindField(*base, field)) return f;
    return nullptr;
}

// Bases come first: a type with field img that inherits ListItem yields ListItem's fields, then
// img. A name present in both is listed twice, the base's first.
void ComponentRegistry::CollectFields(const TypeInfo& type,
                                      std::vector<const FieldBinding<Component>*>& out) const {
    for (const auto& baseName : type.bases)
        if (const TypeInfo* base = Find(baseName); base && base != &type) CollectFields(*base, out);
    for (const auto& f : type.fields) out.push_back(&f);
}

}  // namespace engine
