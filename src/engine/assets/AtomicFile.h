#pragma once
// AtomicFile: writes a whole file so that readers, and the file after a crash, see either the old bytes or
// the new ones, never a mix: a temporary file beside it is written, flushed and synced, then renamed over it.
//
// Every file the game writes goes through here (preferences, scene dumps, screenshots), so the rules for
// what it writes onto live here too:
//   - the target must be a regular file or absent; a device, a FIFO, a folder or a symbolic link standing
//     there is refused (a dump onto /dev/something must not replace the device with a file);
//   - the temporary is created exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW), in the
//     target's folder; a leftover of an interrupted write is unlinked first (the link itself, not what it
//     points at), so a link planted at the temporary's name can neither be written through nor survive;
//   - on failure the temporary is removed by its own name (unlink does not follow links).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // False with `error` set when nothing was replaced (the old file is untouched, the temporary removed).
    // `temp` must be in the same folder as `file` (a rename does not cross file systems).
    static bool Write(const std::filesystem::path& file, const std::filesystem::path& temp,
                      std::string_view bytes, std::string& error);
    // The same with "<file>.tmp" as the temporary.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace engine
