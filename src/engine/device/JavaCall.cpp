/*
 * Formats a recorded call as one line: the arguments are joined with commas first, then the kind
 * picks the syntax around them.
 */
#include "engine/device/JavaCall.h"

namespace engine {

std::string JavaCall::ToString() const {
    std::string argText;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) argText += ", ";
        argText += JavaValueText(args[i]);
    }
    switch (kind) {
        case Kind::GetStatic:
            return className + "." + member;
        case Kind::CallStatic:
            return className + "." + member + "(" + argText + ")";
        case Kind::New:
            return "new " + className + "(" + argText + ")";
        case Kind::Call:
            // The object id tells apart calls on two objects of the same class.
            return className + "#" + std::to_string(object.id) + "." + member + "(" + argText + ")";
    }
    return {};
}

}  // namespace engine
