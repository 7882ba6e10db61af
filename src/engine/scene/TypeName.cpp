/*
 * Demangles a type's runtime name and turns each "::" into a dot, so engine::Node reads
 * "engine.Node"; when demangling fails, the raw name goes through the same replacement.
 */
#include "engine/scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace engine
