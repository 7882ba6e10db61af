#pragma once
// Type names as this engine prints them: namespace, a dot and the class name ("Zel.Extends.InterpolateNew");
// a class outside any namespace gives its bare name ("PicData"). Pools and singleton nodes are keyed by it.
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}

}  // namespace engine
