/*
 * Creates the component on demand and answers each show request with an error line. inst() reuses
 * the live instance or builds one on a new node, reading the game ids before returning it. The
 * ShowAd overloads all end in NotSupported, and the handlers passed to them are dropped uncalled.
 */
#include "promo/EngineAdsManager.h"

#include "data/AssetsManager.h"
#include "data/UtilsTableData.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {
void NotSupported() {
    engine::Log::Error("Failed to show ad. Engine Ads is not supported under the current build platform.");
}
}  // namespace

EngineAdsManager* EngineAdsManager::inst() {
    // An instance whose node is about to be destroyed counts as gone, so callers get a fresh one
    // instead of a pointer that soon dangles.
    if (EngineAdsManager* current = _inst.Get(); current && !current->node()->IsDestroyPending())
        return current;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("EngineAdsManager: no scene to create the manager in");
        return nullptr;
    }
    engine::Node* node = scene->CreateNode("EngineAdsManager");
    node->dontDestroyOnLoad = true;
    EngineAdsManager* created = node->AddComponent<EngineAdsManager>();
    _inst = created;
    // Called here rather than from Start, so the ids are already filled in when the first caller
    // receives the pointer.
    created->ReadSettings();
    return created;
}

void EngineAdsManager::ReadSettings() {
    auto asset = AssetsManager::inst().Load<TextAsset>("absSetting");
    if (!asset || asset->text.empty()) return;
    std::vector<int> ids = UtilsTableData::GetIntListFromString(asset->text);
    // Both ids change together or not at all: a list of 12 and 34 gives iOS "12" and Android "34",
    // while a single value leaves both at "0".
    if (ids.size() <= 1) return;
    iosGameID = std::to_string(ids[0]);
    androidGameID = std::to_string(ids[1]);
}

void EngineAdsManager::Start() {
    engine::Log::Warning("Engine Ads is not supported under the current build platform.");
}

void EngineAdsManager::ShowAd() {
    NotSupported();
}
void EngineAdsManager::ShowAd(const std::string&) {
    NotSupported();
}
void EngineAdsManager::ShowAd(const std::string&, std::function<void()>) {
    NotSupported();
}
void EngineAdsManager::ShowAd(const std::string&, std::function<void()>, std::function<void()>) {
    NotSupported();
}
void EngineAdsManager::ShowAd(const std::string&, std::function<void()>, std::function<void()>,
                              std::function<void()>) {
    NotSupported();
}
void EngineAdsManager::ShowAd(const std::string&, std::function<void()>, std::function<void()>,
                              std::function<void()>, std::function<void()>) {
    NotSupported();
}
