#pragma once
// AssetsManager: the one entry point for loading packaged assets by resource path: object templates
// (engine::Node), text assets, sprites and sound clips. Each is looked for among the packaged resources
// first, then in the resource bundle folder "<persistent data folder>/resources/<path>" (the engine's
// Resources does that two-root lookup).
//
//   engine::Node* shared = AssetsManager::inst().Load<engine::Node>("kidgamewindow");        // shared tree
//   engine::Node* copy   = AssetsManager::inst().Load<engine::Node>("kidgamewindow", true);  // in the scene
//   std::string set      = AssetsManager::inst().LoadText("languageSet", "0");
//   auto* logo = AssetsManager::inst().Load<engine::SpriteRenderer>("Sprite/logo_ja");  // a picture template
//
// Without getClone the same loaded asset is handed out on every call (templates are the engine's shared
// parsed trees, which never run); with it a fresh copy (a template copy goes to the scene root). A
// missing asset gives none and one error line; LoadText gives its default instead, silently.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/SingerObject.h"
#include "data/SoundClip.h"
#include "data/Sprite.h"
#include "data/TextAsset.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteRenderer.h"

// What Load<T> hands out: a shared handle for file assets, a node for templates.
template <class T>
struct AssetHandle {
    using type = std::shared_ptr<const T>;
};
template <>
struct AssetHandle<engine::Node> {
    using type = engine::Node*;
};
// A picture as a template carries it: the SpriteRenderer at the top of the shared template (its picture
// and its own size), none when the template is missing or has none.
template <>
struct AssetHandle<engine::SpriteRenderer> {
    using type = const engine::SpriteRenderer*;
};

class AssetsManager : public SingerObject<AssetsManager> {
public:
    template <class T>
    typename AssetHandle<T>::type Load(std::string_view path, bool getClone = false);

    std::string LoadText(std::string_view path, std::string_view defaultValue);

    // Unloads loaded assets that nothing outside the manager holds any more.
    void GC();
    size_t LoadedCount() const { return texts_.size() + sprites_.size() + clips_.size(); }

private:
    template <class T>
    using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

    template <class T>
    std::shared_ptr<const T> Find(Cache<T>& cache, std::string_view path,
                                  std::initializer_list<std::string_view> exts, const char* kind,
                                  bool logMissing);

    Cache<TextAsset> texts_;
    Cache<Sprite> sprites_;
    Cache<SoundClip> clips_;
    // Missing paths already reported: each is said once, though it is looked for again every time (a file
    // may appear later in the bundle folder).
    std::set<std::string, std::less<>> reported_;
};

template <>
engine::Node* AssetsManager::Load<engine::Node>(std::string_view path, bool getClone);
template <>
const engine::SpriteRenderer* AssetsManager::Load<engine::SpriteRenderer>(std::string_view path,
                                                                          bool getClone);
template <>
std::shared_ptr<const TextAsset> AssetsManager::Load<TextAsset>(std::string_view path, bool getClone);
template <>
std::shared_ptr<const Sprite> AssetsManager::Load<Sprite>(std::string_view path, bool getClone);
template <>
std::shared_ptr<const SoundClip> AssetsManager::Load<SoundClip>(std::string_view path, bool getClone);
