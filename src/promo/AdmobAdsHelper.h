#pragma once
// AdmobAdsHelper: the component in the first scene that owns the ads SDK's three placements, "Banner Ad",
// "Interstitial Ad" and "Rewarded Ad" (nodes under "AdmobAds"), loads and shows their ads and receives
// their events. Its operations and state are class-level, so the ad manager reaches it without a
// reference to the component.
//
// Placement events come on the SDK's own thread: the handlers below log and forward them to the
// class-level callbacks, which the ad manager binds at its Init (on the main thread, before the placements'
// events are bound on the helper's first frame) and which queue the outcome for the main thread.
// `isLoadVideo` is shared with that thread, hence atomic. Everything else: main thread.
#include <atomic>
#include <functional>
#include <string>

#include "engine/device/AdsSdk.h"
#include "engine/scene/Component.h"

class AdmobAdsHelper : public engine::Component {
public:
    // Scene settings.
    bool hasReward = true;    // load the rewarded video on the first frame
    bool hasInterAd = false;  // load the interstitial on the first frame

    static inline std::function<void()> DoUpdate;  // run every frame: the manager's per-frame step
    static inline engine::AdPlacementId bannerAd = 0;
    static inline engine::AdPlacementId interAd = 0;
    static inline engine::AdPlacementId rewardAd = 0;
    static inline bool isInit = false;
    // The banner was asked for before the placements were found (the menu asks at start-up): it loads
    // on the first frame.
    static inline bool bannerWanted = false;
    static inline std::atomic<bool> isLoadVideo{false};

    static inline std::function<void()> OnRewardOpenEvent;
    static inline std::function<void()> OnRewardCloseEvent;
    static inline std::function<void()> OnRewardLoadedEvent;
    static inline std::function<void()> OnRewardAdEarnEvent;
    static inline std::function<void(const std::string&)> OnRewardAdFailedToLoadEvent;
    static inline std::function<void()> OnInterAdLoadedEvent;
    static inline std::function<void()> OnInterAdCloseEvent;
    static inline std::function<void(const std::string&)> OnInterAdFailedToLoadEvent;

    static constexpr const char* kBannerName = "Banner Ad";
    static constexpr const char* kInterName = "Interstitial Ad";
    static constexpr const char* kRewardName = "Rewarded Ad";

    // Once per process: detaches the placement nodes to the scene root (where their ads draw above every
    // window) and starts the SDK.
    static void Init();
    static void RequestBanner();
    static void HideBanner();
    static void RequestInterstitial();
    static void ShowInterstitial();
    static bool IsReadyVideo() { return isLoadVideo; }
    static void CreateAndLoadRewardedAd(const std::string& _placementId, bool reloadCall);
    static void ShowRewardedAd(int32_t _videoType);

    // Placement events (the SDK thread). The Interpolate ones serve the interstitial.
    static void OnBannerAdFailedToLoad(const std::string& reason);
    static void OnInterpolateAdFailedToLoad(const std::string& reason);
    static void OnInterpolateLoaded();
    static void OnInterpolateClose();
    static void OnRewardAdEarn();
    static void OnRewardAdFailedToLoad(const std::string& reason);
    static void OnRewardLoaded();
    static void OnRewardClose();
    static void OnRewardOpen();

    // Tests only: back to the state of a fresh process (the callbacks included).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Finds the placements by name and binds their events to the handlers above.
    static void FindPlacements();
};
