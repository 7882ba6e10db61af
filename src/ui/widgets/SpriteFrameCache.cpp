/*
 * Remembers, per resource path, the sprite a frame template names. Find answers from the Store and
 * calls Load on the first request for a path; Load checks that the resource exists, opens the
 * template and reads its SpriteRenderer.
 */
#include "ui/widgets/SpriteFrameCache.h"

#include <optional>

#include "data/AssetsManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

struct Store {
    // An empty optional records a path that was looked up and has no frame, so the end of a
    // sequence is not searched for again.
    std::unordered_map<std::string, std::optional<std::string>> frames;
    size_t loads = 0;
};

Store& TheStore() {
    static Store s;
    return s;
}

std::optional<std::string> Load(const std::string& path) {
    ++TheStore().loads;
    // Looking first keeps the expected end of a sequence out of the loader's error log.
    if (!engine::Resources::Find(path, {".json"})) return std::nullopt;
    engine::Node* frame = AssetsManager::inst().Load<engine::Node>(path);
    if (!frame) return std::nullopt;  // the loader said what is wrong with it
    auto* renderer = frame->GetComponent<engine::SpriteRenderer>();
    if (!renderer || renderer->sprite.empty()) {
        engine::Log::Error("sprite frame \"" + path +
                           "\" has no SpriteRenderer with a sprite; it ends the animation");
        return std::nullopt;
    }
    return renderer->sprite;
}

}  // namespace

const std::string* SpriteFrameCache::Find(std::string_view path) {
    Store& s = TheStore();
    auto it = s.frames.find(std::string(path));
    if (it == s.frames.end()) it = s.frames.emplace(std::string(path), Load(std::string(path))).first;
    // Points into the map's own value. Adding entries does not move the values of an
    // unordered_map, so the pointer holds until Clear.
    return it->second ? &*it->second : nullptr;
}

size_t SpriteFrameCache::LoadCount() {
    return TheStore().loads;
}

void SpriteFrameCache::Clear() {
    TheStore().frames.clear();
    TheStore().loads = 0;
}

std::string SpriteFrameCache::FramePath(std::string_view prefix, int index, int digits) {
    std::string number = std::to_string(index);
    // Pads but never cuts: with 3 digits, 7 gives "007" and 1234 stays "1234".
    if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
    return std::string(prefix) + number;
}
