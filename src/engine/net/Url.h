#pragma once
// Small checks on link texts before they reach curl or the OS. Only web links (http, https) with a host and
// without spaces or control characters are let through; everything else (market:, taptap:, file:, a bare
// word) is for the caller to refuse or log.
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
    // The scheme before the first ':' in lower case, or "" when there is none or it is malformed.
    static std::string Scheme(std::string_view url);
    // "http://host..." or "https://host..." (scheme in any case), non-empty host, no whitespace or controls.
    static bool IsWeb(std::string_view url);
};

}  // namespace engine
