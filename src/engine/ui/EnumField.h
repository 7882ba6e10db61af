#pragma once
// Enum fields in object templates by name or by number: "alignment": "MiddleCenter" or "alignment": 4.
// An enum opts in with a names table and a one-line traits specialisation after its definition:
//
//   template <> struct EnumNames<TextAnchor> {
//       static constexpr std::pair<std::string_view, TextAnchor> kNames[] = {{"UpperLeft",
//       TextAnchor::UpperLeft}, ...};
//   };
//   template <> struct FieldTraits<TextAnchor> : EnumFieldTraits<TextAnchor> {};
//
// An unknown name, or a number outside the table, is a clean template error.
#include <string_view>
#include <utility>

#include "engine/scene/Fields.h"

namespace engine {

template <class E>
struct EnumNames;

template <class E>
struct EnumFieldTraits {
    static bool Read(const Value& v, E& m, FieldReadContext&) {
        for (const auto& [name, value] : EnumNames<E>::kNames) {
            if ((v.IsString() && v.AsString() == name) ||
                (v.IsInteger() && v.AsInt() == static_cast<int64_t>(value))) {
                m = value;
                return true;
            }
        }
        return false;
    }
    static void Copy(const E& s, E& d, const CloneContext&) { d = s; }
};

}  // namespace engine
