#include "engine/log/Excerpt.h"

namespace engine {

std::string Excerpt(std::string_view text, size_t maxChars) {
    size_t at = 0, chars = 0;
    while (at < text.size() && chars < maxChars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        ++chars;
    }
    std::string out(text.substr(0, at));
    // Control characters would break the line apart; they are shown as '?'.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace engine
