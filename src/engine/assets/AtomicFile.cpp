#include "engine/assets/AtomicFile.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

std::string Quote(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

// Pushes the file's bytes to the disk before the rename makes them the real file.
bool SyncFile(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#if defined(_WIN32)
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// Makes the rename itself durable; a failure here is not worth failing the write for.
void SyncDirectory(const std::filesystem::path& dir) {
#if !defined(_WIN32)
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, const std::filesystem::path& temp,
                       std::string_view bytes, std::string& error) {
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f) {
        error = "cannot create " + Quote(temp);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = SyncFile(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        error = "cannot write " + Quote(temp);
        std::remove(temp.string().c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + Quote(file) + ": " + ec.message();
        std::remove(temp.string().c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return Write(file, temp, bytes, error);
}

}  // namespace engine
