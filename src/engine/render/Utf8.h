#pragma once
// UTF-8 to code points and back. Malformed input decodes to U+FFFD per bad byte, never fails.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
