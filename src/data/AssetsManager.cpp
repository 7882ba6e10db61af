/*
 * Loads assets by path and shares them. Texts, sprites and clips pass through Find, which keeps
 * one cached object per path and kind, while nodes come from engine::Templates and never enter
 * these caches. With getClone the caller gets a separate copy instead of the shared object, except
 * for a SpriteRenderer. GC drops the cached assets that nobody outside holds.
 */
#include "data/AssetsManager.h"

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/Templates.h"

namespace {

const std::initializer_list<std::string_view> kTextExts = {".txt", ".json", ".bytes"};
const std::initializer_list<std::string_view> kSpriteExts = {".png", ".jpg", ".svg"};
const std::initializer_list<std::string_view> kClipExts = {".ogg", ".wav", ".mp3"};

std::string LastPart(std::string_view path) {
    // "animal/7" gives "7"; a path without a slash is its own name.
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Fills the asset from the file found for `path`; false when the file cannot be read.
bool Fill(TextAsset& a, std::string_view path, const std::filesystem::path& file) {
    auto text = engine::Resources::ReadFile(file);
    if (!text) return false;
    a.name = LastPart(path);
    a.text = std::move(*text);
    a.file = file;
    return true;
}
// Sprites and clips record only where their file is, so this cannot fail; TextAsset takes the
// overload above, which reads the content.
template <class A>
bool Fill(A& a, std::string_view path, const std::filesystem::path& file) {
    a.path = std::string(path);
    a.name = LastPart(path);
    a.file = file;
    return true;
}

template <class T>
std::shared_ptr<const T> Copied(const std::shared_ptr<const T>& asset, bool getClone) {
    if (!asset || !getClone) return asset;
    return std::make_shared<const T>(*asset);
}

}  // namespace

template <class T>
std::shared_ptr<const T> AssetsManager::Find(Cache<T>& cache, std::string_view path,
                                             std::initializer_list<std::string_view> exts, const char* kind,
                                             bool logMissing) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::filesystem::path> file = engine::Resources::Find(path, exts);
    auto asset = std::make_shared<T>();
    if (!file || !Fill(*asset, path, *file)) {
        // Reports a missing path once. The set is shared by the three kinds, and a quiet lookup
        // (LoadText) leaves no mark in it, so a later Load of that path still logs.
        if (logMissing && reported_.emplace(path).second)
            engine::Log::Error(std::string("no ") + kind + " \"" + std::string(path) + "\"");
        // A miss is not cached, so the next call asks Resources again.
        return nullptr;
    }
    cache.emplace(std::string(path), asset);
    return asset;
}

template <>
engine::Node* AssetsManager::Load<engine::Node>(std::string_view path, bool getClone) {
    engine::Node* shared = engine::Templates::LoadShared(path);  // logs when it is missing or bad
    if (!shared || !getClone) return shared;
    return engine::Templates::Instantiate(*shared, nullptr);
}

template <>
const engine::SpriteRenderer* AssetsManager::Load<engine::SpriteRenderer>(std::string_view path, bool) {
    engine::Node* shared = Load<engine::Node>(path);  // a picture is never copied: the shared one serves
    return shared ? shared->GetComponent<engine::SpriteRenderer>() : nullptr;
}

template <>
std::shared_ptr<const TextAsset> AssetsManager::Load<TextAsset>(std::string_view path, bool getClone) {
    return Copied(Find(texts_, path, kTextExts, "text asset", true), getClone);
}

template <>
std::shared_ptr<const Sprite> AssetsManager::Load<Sprite>(std::string_view path, bool getClone) {
    return Copied(Find(sprites_, path, kSpriteExts, "sprite", true), getClone);
}

template <>
std::shared_ptr<const SoundClip> AssetsManager::Load<SoundClip>(std::string_view path, bool getClone) {
    return Copied(Find(clips_, path, kClipExts, "sound clip", true), getClone);
}

std::string AssetsManager::LoadText(std::string_view path, std::string_view defaultValue) {
    auto asset = Find(texts_, path, kTextExts, "text asset", false);
    return asset ? asset->text : std::string(defaultValue);
}

void AssetsManager::GC() {
    auto prune = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 means the cache is the only holder. Copies made for getClone do not
            // count, so an original can go while its copies live on; the next load of that path
            // builds it again.
            it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
        }
    };
    prune(texts_);
    prune(sprites_);
    prune(clips_);
}
