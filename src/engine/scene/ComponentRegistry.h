#pragma once
// The component registry: maps type names used in object templates to factories and field setters.
//
// Register a component once, in its .cpp:
//   namespace {
//   const bool kRegistered = engine::RegisterComponent<PicListItem>("PicListItem", [](auto& t) {
//       t.Inherit("ListItem");            // fields of a registered base, looked up by name
//       t.Field("img", &PicListItem::img);
//   });
//   }
// Only registered fields are read from templates and copied when a node tree is copied (runtime state is
// not). Registration runs during static initialisation; the registry is a function-local static.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/RecordFields.h"

namespace engine {

class ComponentRegistry {
public:
    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldBinding<Component>> fields;
        std::vector<std::string> bases;  // registered base type names whose fields apply too
    };

    static ComponentRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;
    // The field by name on the type or its registered bases, or null.
    const FieldBinding<Component>* FindField(const TypeInfo& type, std::string_view field) const;
    // Every field of the type and its bases (bases first).
    void CollectFields(const TypeInfo& type, std::vector<const FieldBinding<Component>*>& out) const;

    TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentRegistry::TypeInfo& info) : info_(info) {}
    template <class C, class M>
    ComponentTypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or a base of it");
        info_.fields.push_back(MakeFieldBinding<Component>(std::move(name), member));
        return *this;
    }
    ComponentTypeBuilder& Inherit(std::string baseName) {
        info_.bases.push_back(std::move(baseName));
        return *this;
    }

private:
    ComponentRegistry::TypeInfo& info_;
};

template <class T, class Fn>
bool RegisterComponent(std::string name, Fn&& describe) {
    auto& info = ComponentRegistry::Instance().Add(std::move(name), typeid(T),
                                                   [] { return std::unique_ptr<Component>(new T()); });
    ComponentTypeBuilder<T> builder(info);
    describe(builder);
    return true;
}

template <class T>
bool RegisterComponent(std::string name) {
    return RegisterComponent<T>(std::move(name), [](auto&) {});
}

}  // namespace engine
