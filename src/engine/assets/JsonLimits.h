#pragma once
// JsonLimits: what every reader of outside JSON (stored preferences, object templates, data tables,
// downloads) accepts before the document is parsed. The JSON library itself has no depth limit, and a few
// of its walks (dumping a value, comparing, copying) recurse, so a file nested 50,000 levels deep would
// overflow the stack; templates and tables are never more than a few dozen levels deep, so 200 is ample.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonLimits {
public:
    static constexpr int kMaxDepth = 200;
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    // Empty when `text` is within both limits, else a short reason ("nested deeper than 200 levels").
    // The depth is counted on brackets outside strings, so it is exact for valid JSON; invalid JSON within
    // the limits is left for the parser to refuse.
    static std::string Check(std::string_view text, int maxDepth = kMaxDepth, size_t maxBytes = kMaxBytes);
};

}  // namespace engine
