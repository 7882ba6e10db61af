/*
 * Ties the ad placements of the scene to the ads SDK. Awake moves the placement nodes out and
 * starts the SDK; Start then looks up the placement ids, binds the event handlers and begins the
 * first loads. From there the SDK's events run the static handlers, which keep the ready flag,
 * load the next ad after a close and pass the event on to the callback slots. Ids, flags and slots
 * are static, so all instances share them.
 */
#include "promo/AdmobAdsHelper.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The constant exists for its initialiser, which registers the component by name before main runs
// and exposes its two settings as fields.
const bool kRegistered = engine::RegisterComponent<AdmobAdsHelper>("AdmobAdsHelper", [](auto& t) {
    t.Field("hasReward", &AdmobAdsHelper::hasReward);
    t.Field("hasInterAd", &AdmobAdsHelper::hasInterAd);
});

engine::AdsSdk& Sdk() {
    return engine::AdsSdk::Current();
}

// A path from the scene root, or from the top of one of the scene's trees (the first scene's template
// puts "AdmobAds" below its entry node).
engine::Node* FindInScene(std::string_view path) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    if (engine::Node* n = scene->Find(path)) return n;
    const engine::Node* root = scene->Root();
    // Only the direct children of the root are tried as starting points, in order, and the first
    // match wins.
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        if (engine::Node* n = root->GetChild(i)->Find(path)) return n;
    }
    return nullptr;
}

// An empty error text means that the call succeeded, and nothing is logged.
void LogSdkError(const std::string& what, const std::string& error) {
    if (!error.empty()) engine::Log::Error(what + ": " + error);
}

// A slot that nobody has set is skipped, so an event without a listener is dropped here.
template <class Fn, class... Args>
void Forward(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

}  // namespace

void AdmobAdsHelper::Awake() {
    node()->dontDestroyOnLoad = true;
    Init();
}

void AdmobAdsHelper::Init() {
    // Both Awake and the manager's Init call this; whichever comes first does the work.
    if (isInit) return;
    // The three nodes in this order; a missing one ends the walk (the later ones stay where they are).
    for (const char* path : {"AdmobAds/Banner Ad", "AdmobAds/Interstitial Ad", "AdmobAds/Rewarded Ad"}) {
        engine::Node* n = FindInScene(path);
        if (!n) break;
        n->SetParent(nullptr);
        n->dontDestroyOnLoad = true;
    }
    // Set even when the walk above ended early, so the search for nodes is not repeated.
    isInit = true;
    Sdk().Initialize([] {});
}

void AdmobAdsHelper::Start() {
    isLoadVideo = false;
    // Must come before the requests below: they test the ids, and with an id of 0 they load
    // nothing.
    FindPlacements();
    if (bannerWanted) RequestBanner();
    if (hasReward) CreateAndLoadRewardedAd("", false);
    if (hasInterAd) RequestInterstitial();
}

void AdmobAdsHelper::Update() {
    if (DoUpdate) DoUpdate();
}

// Each placement found gets its own set of events. The handlers are static functions, so the SDK
// holds no pointer to a component. A placement that is not found keeps the id 0 and is left out of
// every later load and show.
void AdmobAdsHelper::FindPlacements() {
    engine::AdsSdk& sdk = Sdk();
    bannerAd = sdk.FindPlacement(engine::AdKind::Banner, kBannerName);
    interAd = sdk.FindPlacement(engine::AdKind::Interstitial, kInterName);
    rewardAd = sdk.FindPlacement(engine::AdKind::Rewarded, kRewardName);
    if (bannerAd) {
        engine::AdEvents e;
        e.onFailedToLoad = OnBannerAdFailedToLoad;
        sdk.SetEvents(bannerAd, std::move(e));
    }
    if (interAd) {
        engine::AdEvents e;
        e.onFailedToLoad = OnInterpolateAdFailedToLoad;
        e.onLoaded = OnInterpolateLoaded;
        e.onClosed = OnInterpolateClose;
        sdk.SetEvents(interAd, std::move(e));
    }
    if (rewardAd) {
        engine::AdEvents e;
        e.onEarnedReward = OnRewardAdEarn;
        e.onFailedToLoad = OnRewardAdFailedToLoad;
        e.onLoaded = OnRewardLoaded;
        e.onClosed = OnRewardClose;
        e.onOpening = OnRewardOpen;
        sdk.SetEvents(rewardAd, std::move(e));
    }
}

void AdmobAdsHelper::RequestBanner() {
    // Without an id the wish is remembered for Start; with one it is cleared and the load begins
    // at once.
    bannerWanted = !bannerAd;
    if (bannerAd) Sdk().Load(bannerAd);
}

void AdmobAdsHelper::HideBanner() {
    // Also drops a wish that Start has not served yet, so a banner requested and hidden before
    // then does not load.
    bannerWanted = false;
    if (bannerAd) LogSdkError("HideBanner", Sdk().Destroy(bannerAd));
}

void AdmobAdsHelper::RequestInterstitial() {
    if (interAd) Sdk().Load(interAd);
}

void AdmobAdsHelper::ShowInterstitial() {
    if (interAd) LogSdkError("ShowInterstitial", Sdk().Show(interAd));
}

void AdmobAdsHelper::CreateAndLoadRewardedAd(const std::string& /*_placementId*/, bool /*reloadCall*/) {
    // Not ready from here until OnRewardLoaded sets the flag again.
    isLoadVideo = false;
    if (rewardAd) Sdk().Load(rewardAd);
}

// The type is not used here; the manager keeps it and hands it to its subscribers.
void AdmobAdsHelper::ShowRewardedAd(int32_t /*_videoType*/) {
    if (rewardAd) LogSdkError("ShowRewardedAd", Sdk().Show(rewardAd));
}

// Every placement event is written at error level, so it shows in a release build's log.
void AdmobAdsHelper::OnBannerAdFailedToLoad(const std::string& reason) {
    engine::Log::Error("Banner ad failed to load: " + reason);
}

void AdmobAdsHelper::OnInterpolateAdFailedToLoad(const std::string& reason) {
    engine::Log::Error("Interpolate ad failed to load: " + reason);
    // No retry is made here; the manager decides that when it gets the event.
    Forward(OnInterAdFailedToLoadEvent, reason);
}

void AdmobAdsHelper::OnInterpolateLoaded() {
    engine::Log::Error("Interpolate ad loaded");
    Forward(OnInterAdLoadedEvent);
}

void AdmobAdsHelper::OnInterpolateClose() {
    engine::Log::Error("Interpolate ad close");
    // The next ad starts loading before the close is passed on, so listeners need not request it.
    if (interAd) Sdk().Load(interAd);
    Forward(OnInterAdCloseEvent);
}

void AdmobAdsHelper::OnRewardAdEarn() {
    engine::Log::Error("Reward ad earn: ");
    Forward(OnRewardAdEarnEvent);
}

void AdmobAdsHelper::OnRewardAdFailedToLoad(const std::string& reason) {
    // Cleared before the event is forwarded, because the manager may start a new load from inside
    // that callback.
    isLoadVideo = false;
    engine::Log::Error("Reward ad failed to load: " + reason);
    Forward(OnRewardAdFailedToLoadEvent, reason);
}

void AdmobAdsHelper::OnRewardLoaded() {
    // Set before forwarding, so a listener that asks IsReadyVideo already gets true.
    isLoadVideo = true;
    engine::Log::Error("Reward ad loaded");
    Forward(OnRewardLoadedEvent);
}

void AdmobAdsHelper::OnRewardClose() {
    engine::Log::Error("Reward ad close");
    if (rewardAd) Sdk().Load(rewardAd);  // isLoadVideo stays as it was while the next one loads
    Forward(OnRewardCloseEvent);
}

void AdmobAdsHelper::OnRewardOpen() {
    Forward(OnRewardOpenEvent);
}

// Clears the static state only; hasReward and hasInterAd belong to each component and keep their
// values.
void AdmobAdsHelper::ResetForTests() {
    DoUpdate = nullptr;
    bannerAd = interAd = rewardAd = 0;
    isInit = false;
    bannerWanted = false;
    isLoadVideo = false;
    OnRewardOpenEvent = nullptr;
    OnRewardCloseEvent = nullptr;
    OnRewardLoadedEvent = nullptr;
    OnRewardAdEarnEvent = nullptr;
    OnRewardAdFailedToLoadEvent = nullptr;
    OnInterAdLoadedEvent = nullptr;
    OnInterAdCloseEvent = nullptr;
    OnInterAdFailedToLoadEvent = nullptr;
}
