#pragma once
// JsonLimits: the size and nesting bounds a text from outside (a download, a stored file) must keep before
// it is parsed. Checking first keeps a hostile or broken document from costing memory and stack in the
// parser: a few kilobytes of "[[[[..." nest deeper than any table the game reads.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonLimits {
public:
    // True when `text` is at most `maxBytes` long and its arrays and objects nest at most `maxDepth` deep
    // (brackets inside strings do not count). Otherwise false with a one-line reason in `error`.
    static bool Check(std::string_view text, size_t maxBytes, int maxDepth, std::string& error);
};

}  // namespace engine
