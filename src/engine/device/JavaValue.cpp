/*
 * Turns a bridge value into log text by visiting the variant, with one overload for each type it
 * can hold.
 */
#include "engine/device/JavaValue.h"

#include <cstdio>

namespace engine {

std::string JavaValueText(const JavaValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(float f) const {
            // %g drops trailing zeros: 0.5f prints as 0.5, where std::to_string would give
            // 0.500000.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        // The quotes tell the string "5" from the int 5.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(JavaObjectHandle h) const { return "object#" + std::to_string(h.id); }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace engine
