#pragma once
// Reference fields: Ref<Node> and Ref<T> of a component, named in templates by a path inside the template.
// A path is relative to the node that carries the component ("tw/btnNext", "" for that node itself);
// a leading "/" starts from the template's top node. null leaves the reference empty.
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeName.h"

namespace engine {

namespace detail {

// Reads a reference path now and resolves it once the whole template is built; `assign` stores the target
// (or says why it cannot).
template <class Assign>
bool ReadReferencePath(const Value& v, FieldReadContext& ctx, Assign assign) {
    if (!v.IsString() || !ctx.fixups) return false;
    std::string path = v.AsString();
    Node* owner = ctx.owner;
    ctx.fixups->push_back([path, owner, assign](FieldReadContext& c) {
        c.owner = owner;
        Node* n = c.ResolvePath(path);
        if (!n) {
            c.error = "reference path \"" + path + "\" is not in the template";
            return false;
        }
        return assign(n, path, c);
    });
    return true;
}

}  // namespace detail

template <>
struct FieldTraits<Ref<Node>> {
    static bool Read(const Value& v, Ref<Node>& m, FieldReadContext& ctx) {
        if (v.IsNull()) {
            m.Reset();
            return true;
        }
        Ref<Node>* slot = &m;
        return detail::ReadReferencePath(v, ctx, [slot](Node* n, const std::string&, FieldReadContext&) {
            *slot = n;
            return true;
        });
    }
    static void Copy(const Ref<Node>& s, Ref<Node>& d, const CloneContext& ctx) { d = ctx.MapNode(s.Get()); }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Value& v, Ref<T>& m, FieldReadContext& ctx) {
        if (v.IsNull()) {
            m.Reset();
            return true;
        }
        Ref<T>* slot = &m;
        return detail::ReadReferencePath(v, ctx,
                                         [slot](Node* n, const std::string& path, FieldReadContext& c) {
                                             T* t = n->GetComponent<T>();
                                             if (!t) {
                                                 c.error = "node \"" + path + "\" has no " + TypeNameOf<T>();
                                                 return false;
                                             }
                                             *slot = t;
                                             return true;
                                         });
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneContext& ctx) {
        T* src = s.Get();
        d = src ? static_cast<T*>(ctx.MapComponent(src)) : nullptr;
    }
};

}  // namespace engine
