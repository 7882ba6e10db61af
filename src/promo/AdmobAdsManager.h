#pragma once
// AdmobAdsManager: what the ad facade calls for AdMob. It binds itself to the events AdmobAdsHelper
// forwards, retries failed loads within a budget (rewarded videos: the budget given to Init, reset there;
// interstitials: 5 for the whole process), decides whether a closed rewarded video earned its reward (a
// reward may come up to `videoEarnTime` after the close: the wait counts 0.02 per frame), and hands every
// outcome to its subscribers through a queue that the per-frame step empties on the main thread. A new
// rewarded video that loads while the wait runs ends it with "no reward", so every closed video is
// reported exactly once.
//
// Threads: the handlers run on the ads SDK's thread, the per-frame step and everything else on the main
// thread. The queue, the subscriber lists, the retry counters and the video flags are shared between them
// and guarded by one lock; no subscriber and no SDK call runs under it. Subscribers are called on the main
// thread only, with (param, videoType) where videoType is read at delivery.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/SingerObject.h"
#include "promo/DelegateList.h"

class AdmobAdsManager : public SingerObject<AdmobAdsManager> {
public:
    using Callbacks = DelegateList<bool, int32_t>;

    // A subscriber list shared with the SDK thread: Add and Remove take the manager's lock.
    class Subscribers {
    public:
        Callbacks::Id Add(Callbacks::Fn fn);
        void Remove(Callbacks::Id id);

    private:
        friend class AdmobAdsManager;
        explicit Subscribers(std::mutex& lock) : lock_(lock) {}
        std::mutex& lock_;
        Callbacks list_;
    };

    // One queued delivery: the first argument and the subscribers as they were when it was queued.
    struct AdmobCallBackUtil {
        bool param = false;
        Callbacks call;
    };

    Subscribers OnVideoShow{lock_};         // a rewarded video opened (true) or failed to show (false)
    Subscribers OnVideoClose{lock_};        // a rewarded video ended: reward earned (true) or not (false)
    Subscribers OnVideoLoad{lock_};         // a rewarded video loaded (true) or finally failed (false)
    Subscribers OnInterstitialLoad{lock_};  // the interstitial loaded (true) or finally failed (false)
    Subscribers OnBannerLoad{lock_};        // declared for callers; nothing raises it
    Subscribers OnInit{lock_};              // likewise

    int32_t videoType = 0;
    AdmobCallBackUtil cbu;  // the entry being delivered (main thread)
    bool isSdkInit = false;
    int32_t reloadMaxTimes = 5;
    int32_t curReloadTimes = 0;
    int32_t reloadMaxTimesInter = 5;
    int32_t curReloadTimesInter = 0;
    float videoEarnTime = 1.0f;
    float curVideoEarnTime = 0.0f;
    bool isClosedVideo = false;
    bool isEarn = false;
    bool getItem = false;

    void Init(const std::string& _appId, int32_t _reloadMaxTimes);
    // Child-directed and test-ad request settings for the SDK; the facade passes its flags before Init.
    void SetRequestConfiguration(bool childDirected, bool testAds);
    bool IsReadyVideo(const std::string& vtype) const;
    void RequestBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd(const std::string& _placementId, bool reloadCall);
    void ShowRewardedAd(int32_t _videoType);

    // Handlers of the placement events (the SDK thread; tests call them directly too).
    void HandleInterAdLoaded();
    void HandleInterAdFailedToLoad(const std::string& reason);
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& reason);
    void HandleRewardedAdOpening();
    void HandleRewardAdEarnEvent();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow();
    void callSkipVideo();

    // The per-frame step (bound to AdmobAdsHelper::DoUpdate): the late-reward wait, then every queued
    // outcome in queue order, those queued meanwhile included.
    void Update();

    // Entries waiting for the next per-frame step.
    size_t QueuedCount() const;

    // Lock-taking reads for tests that look while the SDK thread may be running.
    int32_t CurReloadTimes() const;
    int32_t CurReloadTimesInter() const;

private:
    friend class SingerObject<AdmobAdsManager>;
    AdmobAdsManager() = default;

    void addCallBack(const Subscribers& cb, bool param);  // under the lock

    mutable std::mutex lock_;
    std::vector<AdmobCallBackUtil> callBackList;
    // The last closed video was reported "no reward" by the wait; a reward that comes after it is
    // ignored until the next video opens.
    bool closeReported_ = false;
};
