/*
 * Checks link texts by plain scanning, without building a parsed URL. IsWeb relies on Scheme for
 * the first part, then looks at the host and at each byte of the text.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {

std::string Url::Scheme(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool Url::IsWeb(std::string_view url) {
    std::string scheme = Scheme(url);
    if (scheme != "http" && scheme != "https") return false;
    // Scheme keeps one character per input character, so its length plus one for the colon is
    // where the rest begins: 6 for "https:".
    std::string_view rest = url.substr(scheme.size() + 1);
    if (!rest.starts_with("//")) return false;
    rest.remove_prefix(2);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    // user:pass@host — the host is what follows the last '@'.
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') return false;
    for (char ch : url) {
        // Without the cast a signed char would make UTF-8 bytes negative, and they would fail the
        // test as controls.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace engine
