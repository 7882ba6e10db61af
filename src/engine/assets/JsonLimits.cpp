/*
 * Measures JSON text in one flat pass, with no recursion, so deep nesting costs no stack here.
 */
#include "engine/assets/JsonLimits.h"

namespace engine {

std::string JsonLimits::Check(std::string_view text, int maxDepth, size_t maxBytes) {
    if (text.size() > maxBytes)
        return "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string; a backslash at the very end steps past the text and the loop stops.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return "nested deeper than " + std::to_string(maxDepth) + " levels";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;  // a stray closer must not buy room for deeper nesting later
        }
    }
    return {};
}

}  // namespace engine
