/*
 * Turns a resource path without extension into an existing file under one of two root folders, and
 * reads files whole under a size limit. The roots are process-wide and have no lock, so they must
 * be set before the lookups that depend on them. A lookup checks the path, then tries the
 * extensions in the caller's order; a miss in the packaged root moves on to the bundle root.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::filesystem::path& Packaged() {
    static std::filesystem::path p = "resources";
    return p;
}
std::filesystem::path& Bundle() {
    static std::filesystem::path p;
    return p;
}

}  // namespace

void Resources::SetPackagedRoot(std::filesystem::path root) {
    Packaged() = std::move(root);
}
void Resources::SetBundleRoot(std::filesystem::path root) {
    Bundle() = std::move(root);
}
const std::filesystem::path& Resources::PackagedRoot() {
    return Packaged();
}
const std::filesystem::path& Resources::BundleRoot() {
    return Bundle();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // For "animal/3" (8 characters) the segments are 0 to 6 and 7 to 8, then start becomes 9 and
    // the loop ends. Whole segments are compared, so "a/../b" is refused but "a..b" passes.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindIn(Source source, std::string_view path,
                                                       std::initializer_list<std::string_view> exts) {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: \"" + Excerpt(path) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path& root = source == Source::Packaged ? Packaged() : Bundle();
    // With an empty root the join below would give a relative path, looked up in the working
    // directory.
    if (root.empty()) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : exts) {
        std::filesystem::path file = root / (std::string(path) + std::string(ext));
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> exts) {
    if (auto f = FindIn(Source::Packaged, path, exts)) return f;
    // FindIn has already logged a refused path; stopping here keeps the second call from logging
    // it again.
    if (!IsSafePath(path)) return std::nullopt;
    return FindIn(Source::Bundle, path, exts);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(size_t(size));
    in.read(text.data(), std::streamsize(text.size()));
    // Keeps only the bytes really read, should the file have shrunk since its size was taken. Such
    // a short read sets eof and fail but not bad, so it still returns the text.
    text.resize(size_t(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace engine
