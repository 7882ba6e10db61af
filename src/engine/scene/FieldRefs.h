#pragma once
// Reference fields: Ref<Node> and Ref<T> of a component, named in templates by a path inside the template.
// A path is relative to the node that carries the component ("tw/btnNext", "" for that node itself);
// a leading "/" starts from the template's top node. null leaves the reference empty.
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeName.h"

namespace engine {

template <>
struct FieldTraits<Ref<Node>> {
    static bool Read(const Value& v, Ref<Node>& m, FieldReadContext& ctx) {
        if (v.IsNull()) {
            m.Reset();
            return true;
        }
        if (!v.IsString() || !ctx.fixups) return false;
        std::string path = v.AsString();
        Ref<Node>* slot = &m;
        Node* owner = ctx.owner;
        ctx.fixups->push_back([slot, path, owner](FieldReadContext& c) {
            c.owner = owner;
            Node* n = c.ResolvePath(path);
            if (!n) {
                c.error = "reference path \"" + path + "\" is not in the template";
                return false;
            }
            *slot = n;
            return true;
        });
        return true;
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
        if (!v.IsString() || !ctx.fixups) return false;
        std::string path = v.AsString();
        Ref<T>* slot = &m;
        Node* owner = ctx.owner;
        ctx.fixups->push_back([slot, path, owner](FieldReadContext& c) {
            c.owner = owner;
            Node* n = c.ResolvePath(path);
            if (!n) {
                c.error = "reference path \"" + path + "\" is not in the template";
                return false;
            }
            T* t = n->GetComponent<T>();
            if (!t) {
                c.error = "node \"" + path + "\" has no " + TypeNameOf<T>();
                return false;
            }
            *slot = t;
            return true;
        });
        return true;
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneContext& ctx) {
        T* src = s.Get();
        d = src ? static_cast<T*>(ctx.MapComponent(src)) : nullptr;
    }
};

}  // namespace engine
