#pragma once
// AtomicFile: writes a whole file so that readers, and the file after a crash, see either the old bytes or
// the new ones, never a mix: a temporary file beside it is written, flushed and synced, then renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // False with `error` set when nothing was replaced (the old file is untouched, the temporary removed).
    static bool Write(const std::filesystem::path& file, const std::filesystem::path& temp,
                      std::string_view bytes, std::string& error);
    // The same with "<file>.tmp" as the temporary.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace engine
