#pragma once
// Excerpt: the start of an outside text, short enough to quote in one log line. A 50 MB script line or a
// template key of any length is quoted as its first 80 characters (never cutting a UTF-8 sequence) with
// "..." and its full length after it, so an error stays one readable line whatever the input was.
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kExcerptChars = 80;

std::string Excerpt(std::string_view text, size_t maxChars = kExcerptChars);

}  // namespace engine
