#pragma once
// Where packaged files are found. A resource path ("kidgamewindow", "animal/3", "table/Language") has no
// extension; the caller names the extensions it accepts. The packaged folder is searched first, then the
// fallback bundle folder ("<data folder>/resources"), with the same layout. A path never escapes its folder:
// absolute paths, "..", backslashes and empty segments are refused (logged, found nothing).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    enum class Source { Packaged, Bundle };

    static void SetPackagedRoot(std::filesystem::path root);
    static void SetBundleRoot(std::filesystem::path root);  // usually <data folder>/resources
    static const std::filesystem::path& PackagedRoot();
    static const std::filesystem::path& BundleRoot();

    static bool IsSafePath(std::string_view path);

    // First existing "<root>/<path><ext>" of the given root kind, or nothing.
    static std::optional<std::filesystem::path> FindIn(Source source, std::string_view path,
                                                       std::initializer_list<std::string_view> exts);
    // Packaged first, then bundle.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> exts);

    // The whole file, or nothing when it cannot be read or is larger than `maxBytes` (an outside file of
    // any size must not fill the memory; packaged files are far below the default).
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               size_t maxBytes = kMaxFileBytes);
};

}  // namespace engine
