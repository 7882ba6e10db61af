/*
 * Turns ad events that arrive on the SDK's thread into subscriber calls on the main thread. Init
 * binds the handlers to the helper's slots; each handler changes the shared state under lock_ and
 * queues a result. The helper runs Update every frame, which ends the wait for a late reward and
 * then delivers the queue without holding the lock. A failed load is retried up to a limit before
 * subscribers hear of it.
 */
#include "promo/AdmobAdsManager.h"

#include "engine/device/AdsSdk.h"
#include "promo/AdmobAdsHelper.h"

// The returned id is what Remove needs to take the subscriber out again.
AdmobAdsManager::Callbacks::Id AdmobAdsManager::Subscribers::Add(Callbacks::Fn fn) {
    std::lock_guard guard(lock_);
    return list_.Add(std::move(fn));
}

void AdmobAdsManager::Subscribers::Remove(Callbacks::Id id) {
    std::lock_guard guard(lock_);
    list_.Remove(id);
}

void AdmobAdsManager::Init(const std::string& /*_appId*/, int32_t _reloadMaxTimes) {
    {
        std::lock_guard guard(lock_);
        // Set before the handlers are bound, so the first failure event already meets the new
        // limit. This is the rewarded limit; interstitials have a count and a limit of their own.
        reloadMaxTimes = _reloadMaxTimes;
        curReloadTimes = 0;
    }
    AdmobAdsHelper::Init();
    AdmobAdsHelper::OnRewardOpenEvent = [this] { HandleRewardedAdOpening(); };
    AdmobAdsHelper::OnRewardCloseEvent = [this] { HandleRewardedAdClosed(); };
    AdmobAdsHelper::OnRewardLoadedEvent = [this] { HandleRewardedAdLoaded(); };
    AdmobAdsHelper::OnRewardAdFailedToLoadEvent = [this](const std::string& r) {
        HandleRewardedAdFailedToLoad(r);
    };
    AdmobAdsHelper::OnRewardAdEarnEvent = [this] { HandleRewardAdEarnEvent(); };
    AdmobAdsHelper::OnInterAdFailedToLoadEvent = [this](const std::string& r) {
        HandleInterAdFailedToLoad(r);
    };
    AdmobAdsHelper::OnInterAdLoadedEvent = [this] { HandleInterAdLoaded(); };
    AdmobAdsHelper::DoUpdate = [this] { Update(); };
    engine::AdsSdk::Current().SetIosAppPauseOnBackground(true);
    isSdkInit = true;
}

void AdmobAdsManager::SetRequestConfiguration(bool childDirected, bool testAds) {
    engine::AdsSdk& sdk = engine::AdsSdk::Current();
    sdk.SetChildDirected(childDirected);
    sdk.SetTestMode(testAds);
}

// Needs no lock, since the flag it reads is atomic. The type makes no difference to the answer.
bool AdmobAdsManager::IsReadyVideo(const std::string& /*vtype*/) const {
    return AdmobAdsHelper::IsReadyVideo();
}

void AdmobAdsManager::RequestBanner() {
    AdmobAdsHelper::RequestBanner();
}
void AdmobAdsManager::HideBanner() {
    AdmobAdsHelper::HideBanner();
}
void AdmobAdsManager::RequestInterstitial() {
    AdmobAdsHelper::RequestInterstitial();
}
void AdmobAdsManager::ShowInterstitial() {
    AdmobAdsHelper::ShowInterstitial();
}
void AdmobAdsManager::CreateAndLoadRewardedAd(const std::string& _placementId, bool reloadCall) {
    AdmobAdsHelper::CreateAndLoadRewardedAd(_placementId, reloadCall);
}

void AdmobAdsManager::ShowRewardedAd(int32_t _videoType) {
    {
        // Update passes this value to every subscriber call, reading it at delivery and not when
        // the result was queued.
        std::lock_guard guard(lock_);
        videoType = _videoType;
    }
    AdmobAdsHelper::ShowRewardedAd(_videoType);
}

// Every caller holds lock_, which guards the queue. With no subscribers nothing is queued.
void AdmobAdsManager::addCallBack(const Subscribers& cb, bool param) {
    if (cb.list_.Empty()) return;
    callBackList.push_back({param, cb.list_});
}

void AdmobAdsManager::HandleInterAdLoaded() {
    std::lock_guard guard(lock_);
    addCallBack(OnInterstitialLoad, true);
}

void AdmobAdsManager::HandleInterAdFailedToLoad(const std::string& /*reason*/) {
    {
        std::lock_guard guard(lock_);
        // With a limit of 3, the first three failures each start another load and the fourth
        // queues false.
        if (curReloadTimesInter >= reloadMaxTimesInter) {
            addCallBack(OnInterstitialLoad, false);
            return;
        }
        ++curReloadTimesInter;
    }
    // Called after the lock is released, so an event that fires during the load can take it.
    RequestInterstitial();
}

void AdmobAdsManager::HandleRewardedAdLoaded() {
    std::lock_guard guard(lock_);
    // The next video is here while the last one's late reward is still awaited: that one closed without
    // its reward, and its subscribers are told so now rather than never.
    if (isClosedVideo) {
        addCallBack(OnVideoClose, false);
        closeReported_ = true;
    }
    // Both flags describe the previous video and must not carry over to the new one.
    isClosedVideo = false;
    isEarn = false;
    addCallBack(OnVideoLoad, true);
}

void AdmobAdsManager::HandleRewardedAdFailedToLoad(const std::string& /*reason*/) {
    {
        std::lock_guard guard(lock_);
        // Same scheme as for interstitials, with its own count, and again the lock is released
        // before the new load.
        if (curReloadTimes >= reloadMaxTimes) {
            addCallBack(OnVideoLoad, false);
            return;
        }
        ++curReloadTimes;
    }
    CreateAndLoadRewardedAd("", true);
}

void AdmobAdsManager::HandleRewardedAdOpening() {
    std::lock_guard guard(lock_);
    getItem = false;
    closeReported_ = false;  // a new video: its reward counts
    addCallBack(OnVideoShow, true);
}

// Reward and close can come in either order. Reward first: true is queued now and isEarn tells the
// close that nothing is left to wait for. Close first: a wait is running, and the reward ends it
// with true. A reward after the wait has run out is ignored, so one video does not report both
// results.
void AdmobAdsManager::HandleRewardAdEarnEvent() {
    std::lock_guard guard(lock_);
    if (closeReported_) return;  // the wait already told "no reward" for this video
    if (isClosedVideo) {
        isClosedVideo = false;  // the late reward came inside the wait
    } else {
        isEarn = true;
    }
    addCallBack(OnVideoClose, true);
}

void AdmobAdsManager::HandleRewardedAdClosed() {
    std::lock_guard guard(lock_);
    if (isEarn) {
        isEarn = false;  // the reward was reported already
    } else {
        // Starts the wait for a late reward from zero; Update counts it up.
        curVideoEarnTime = 0;
        isClosedVideo = true;
    }
}

void AdmobAdsManager::HandleRewardedAdFailedToShow() {
    std::lock_guard guard(lock_);
    addCallBack(OnVideoShow, false);
}

// Queues the "no reward" result directly, without an ad event and without touching the reward
// flags.
void AdmobAdsManager::callSkipVideo() {
    std::lock_guard guard(lock_);
    addCallBack(OnVideoClose, false);
}

void AdmobAdsManager::Update() {
    {
        std::lock_guard guard(lock_);
        if (isClosedVideo) {
            // The wait is counted in steps, not measured: a videoEarnTime of 1 would take about 50
            // calls of Update.
            curVideoEarnTime += 0.02f;
            if (curVideoEarnTime >= videoEarnTime) {
                isClosedVideo = false;
                // Makes a reward that still arrives for this video count for nothing, until the
                // next video opens.
                closeReported_ = true;
                addCallBack(OnVideoClose, false);
            }
        }
    }
    // By index, re-reading the length: what a subscriber (or the SDK thread) queues meanwhile is delivered
    // in this same step. The lock is dropped around each call.
    for (size_t i = 0;; ++i) {
        // Takes the entry out of the list, because a subscriber may queue more during its call and
        // a reference into the list might not survive that.
        AdmobCallBackUtil entry;
        int32_t type = 0;
        {
            std::lock_guard guard(lock_);
            if (i >= callBackList.size()) {
                // Clearing under the same lock as the length test means that nothing queued in
                // between can be lost.
                callBackList.clear();
                break;
            }
            entry = callBackList[i];
            type = videoType;
        }
        cbu = entry;
        entry.call.Invoke(entry.param, type);
    }
}

// Reads under the lock because the SDK's thread may be adding results; the two getters below do
// the same for their counts.
size_t AdmobAdsManager::QueuedCount() const {
    std::lock_guard guard(lock_);
    return callBackList.size();
}

int32_t AdmobAdsManager::CurReloadTimes() const {
    std::lock_guard guard(lock_);
    return curReloadTimes;
}

int32_t AdmobAdsManager::CurReloadTimesInter() const {
    std::lock_guard guard(lock_);
    return curReloadTimesInter;
}
