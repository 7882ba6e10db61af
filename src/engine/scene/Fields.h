#pragma once
// Typed field binding: fills objects from JSON values by member name, and copies fields between objects.
// One mechanism serves table records (RecordFields) and component fields in object templates.
//
// Supported member types: bool, integers, float, double, std::string, enums (as integers), Vec2, Vec3,
// Color ([r, g, b, a] in 0..1, or "#RRGGBB"/"#RRGGBBAA"), std::vector of any of these, Ref<Node> and
// Ref<T> for components (a path inside the template, resolved after the whole tree is built).
// A member of the wrong kind is a clean failure with a message naming the member; never a crash.
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Value.h"

namespace engine {

class Node;
class Component;

struct FieldReadContext {
    std::string error;
    Node* owner = nullptr;         // the node whose component is being filled (relative paths start here)
    Node* templateRoot = nullptr;  // "/a/b" paths start here
    // Reference fields are resolved once the whole tree exists; each fix-up returns false on failure.
    std::vector<std::function<bool(FieldReadContext&)>>* fixups = nullptr;

    Node* ResolvePath(const std::string& path);
};

struct CloneContext {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
    Node* MapNode(Node* n) const {
        auto it = nodes.find(n);
        return it == nodes.end() ? n : it->second;
    }
    Component* MapComponent(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

template <class M, class = void>
struct FieldTraits;

namespace detail {
bool ReadColor(const Value& v, Color& out);
bool ReadFloats(const Value& v, float* out, int minCount, int maxCount);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static bool Read(const Value& v, bool& m, FieldReadContext&) {
        if (!v.IsBool()) return false;
        m = v.AsBool();
        return true;
    }
    static void Copy(const bool& s, bool& d, const CloneContext&) { d = s; }
};

// Integers, and enums stored as their integer value; a number the member cannot hold is refused.
template <class M>
struct FieldTraits<
    M, std::enable_if_t<(std::is_integral_v<M> && !std::is_same_v<M, bool>) || std::is_enum_v<M>>> {
    static bool Read(const Value& v, M& m, FieldReadContext&) {
        if (!v.IsInteger()) return false;
        using Int = typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>,
                                                std::type_identity<M>>::type;
        const int64_t i = v.AsInt();
        if constexpr (std::is_unsigned_v<Int>) {
            if (i < 0 || static_cast<uint64_t>(i) > std::numeric_limits<Int>::max()) return false;
        } else {
            if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
        }
        m = static_cast<M>(i);
        return true;
    }
    static void Copy(const M& s, M& d, const CloneContext&) { d = s; }
};

template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Read(const Value& v, M& m, FieldReadContext&) {
        if (!v.IsFiniteFloat()) return false;  // an infinity would reach integer casts downstream
        m = static_cast<M>(v.AsDouble());
        return true;
    }
    static void Copy(const M& s, M& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static bool Read(const Value& v, std::string& m, FieldReadContext&) {
        if (!v.IsString()) return false;
        m = v.AsString();
        return true;
    }
    static void Copy(const std::string& s, std::string& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vec2> {
    static bool Read(const Value& v, Vec2& m, FieldReadContext&) {
        float f[2] = {m.x, m.y};
        if (!detail::ReadFloats(v, f, 2, 2)) return false;
        m = {f[0], f[1]};
        return true;
    }
    static void Copy(const Vec2& s, Vec2& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
    static bool Read(const Value& v, Vec3& m, FieldReadContext&) {
        float f[3] = {m.x, m.y, m.z};
        if (!detail::ReadFloats(v, f, 2, 3)) return false;
        m = {f[0], f[1], f[2]};
        return true;
    }
    static void Copy(const Vec3& s, Vec3& d, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Color> {
    static bool Read(const Value& v, Color& m, FieldReadContext&) { return detail::ReadColor(v, m); }
    static void Copy(const Color& s, Color& d, const CloneContext&) { d = s; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static bool Read(const Value& v, std::vector<E>& m, FieldReadContext& ctx) {
        if (!v.IsArray()) return false;
        m.clear();
        m.resize(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            if (!FieldTraits<E>::Read(v[i], m[i], ctx)) return false;
        }
        return true;
    }
    static void Copy(const std::vector<E>& s, std::vector<E>& d, const CloneContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::Copy(s[i], d[i], ctx);
    }
};

template <class M, class Enable>
struct FieldTraits {
    static_assert(sizeof(M) == 0, "this member type cannot be bound as a field");
};

}  // namespace engine

#include "engine/scene/FieldRefs.h"
