/*
 * Measures a text in one pass without parsing it, checking the byte count before scanning;
 * unbalanced brackets or an unclosed string still pass.
 */
#include "engine/scene/JsonLimits.h"

namespace engine {

bool JsonLimits::Check(std::string_view text, size_t maxBytes, int maxDepth, std::string& error) {
    if (text.size() > maxBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(maxBytes);
        return false;
    }
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes and the third bracket of "[[[" fails.
            if (++depth > maxDepth) {
                error = "nested deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace engine
