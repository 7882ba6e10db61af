#include "engine/assets/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Quote(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

std::string Reason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not worth failing the write for.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, const std::filesystem::path& temp,
                       std::string_view bytes, std::string& error) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = Quote(file) + " is not a regular file; not replacing it";
        return false;
    }
    // A leftover temporary (a crash mid-write, or something planted there): its own name goes, never what
    // a link points at. A folder in its place cannot be unlinked and fails the write below.
    if (::lstat(temp.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + Quote(temp) + " (" + Reason() + ")";
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    std::string why = ok ? "" : Reason();
    // The bytes reach the disk before the rename makes them the real file.
    if (ok && ::fsync(fd) != 0) ok = false, why = Reason();
    if (::close(fd) != 0 && ok) ok = false, why = Reason();
    if (!ok) {
        error = "cannot write " + Quote(temp) + " (" + why + ")";
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + Quote(file) + ": " + Reason();
        ::unlink(temp.c_str());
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
