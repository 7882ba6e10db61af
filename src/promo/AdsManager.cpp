/*
 * Checks which network is current before handing a request to the AdMob adapter; for other
 * networks it does nothing. Init connects the return path: a closed rewarded video comes back
 * through OnVideoClose and leaves as OnVedioAdsEvent with "finished" or "skip". The overloads that
 * take a network go through WithType, which initialises that network on first use.
 */
#include "promo/AdsManager.h"

#include "engine/log/Log.h"
#include "promo/AdmobAdsManager.h"

namespace {
// The AdMob adapter's retry budget for rewarded videos as the facade sets it: a failed load is not retried.
constexpr int32_t kVideoReloadBudget = -1;
}  // namespace

void AdsManager::Init(AdsType _adsTypes, bool _isChildren, bool _isTest) {
    const auto slot = static_cast<size_t>(_adsTypes);
    // A negative value turns into a huge size_t, so this one comparison rejects both ends; with
    // five slots, 0 to 4 pass.
    if (slot >= isInits.size()) {
        engine::Log::Error("AdsManager: no ad network " + std::to_string(static_cast<int32_t>(_adsTypes)));
        return;
    }
    // A repeated call stops here, leaving the flags and adsTyp as they were.
    if (isInits[slot]) return;
    if (!isChildren) isChildren = _isChildren;
    if (!isTest) isTest = _isTest;
    adsTyp = _adsTypes;
    if (_adsTypes == AdsType::Admob) {
        AdmobAdsManager& admob = AdmobAdsManager::inst();
        admob.SetRequestConfiguration(isChildren, isTest);
        admob.Init("", kVideoReloadBudget);
        // Reached once per process thanks to isInits; a second subscription would report every
        // closed video twice.
        admob.OnVideoClose.Add([this](bool earned, int32_t type) {
            if (earned)
                OnFinshAdsVedio(type);
            else
                OnSkipAdsVedio(type);
        });
    }
    isInits[slot] = true;
}

void AdsManager::ShowBanner() {
    if (adsTyp == AdsType::Admob) AdmobAdsManager::inst().RequestBanner();
}
void AdsManager::HideBanner() {
    if (adsTyp == AdsType::Admob) AdmobAdsManager::inst().HideBanner();
}
void AdsManager::LoadInterstitial() {
    if (adsTyp == AdsType::Admob) AdmobAdsManager::inst().RequestInterstitial();
}
void AdsManager::ShowIntersAds() {
    if (adsTyp == AdsType::Admob) AdmobAdsManager::inst().ShowInterstitial();
}

template <class Op>
void AdsManager::WithType(AdsType adtype, Op op) {
    const AdsType kept = adsTyp;
    // Set before Init, which leaves adsTyp alone for a network already initialised. The two false
    // arguments cannot clear flags set earlier.
    adsTyp = adtype;
    Init(adtype, false, false);
    op();
    adsTyp = kept;
}

void AdsManager::ShowBanner(AdsType adtype) {
    WithType(adtype, [this] { ShowBanner(); });
}
void AdsManager::HideBanner(AdsType adtype) {
    WithType(adtype, [this] { HideBanner(); });
}
void AdsManager::LoadInterstitial(AdsType adtype) {
    WithType(adtype, [this] { LoadInterstitial(); });
}
void AdsManager::ShowIntersAds(AdsType adtype) {
    WithType(adtype, [this] { ShowIntersAds(); });
}

bool AdsManager::IsReadyVideo(const std::string& zoneId) {
    if (adsTyp != AdsType::Admob) return false;
    return AdmobAdsManager::inst().IsReadyVideo(zoneId);
}

bool AdsManager::ShowVedio(int32_t type, const std::string& zoneId) {
    if (adsTyp != AdsType::Admob) return true;  // the other networks take the request and show nothing
    AdmobAdsManager& admob = AdmobAdsManager::inst();
    // With no video ready the caller gets false and no outcome event follows from this request.
    if (!admob.IsReadyVideo(zoneId)) return false;
    admob.ShowRewardedAd(type);
    return true;
}

void AdsManager::OnFinshAdsVedio(int32_t t) {
    if (OnVedioAdsEvent) OnVedioAdsEvent("finished", t);
}
void AdsManager::OnSkipAdsVedio(int32_t t) {
    if (OnVedioAdsEvent) OnVedioAdsEvent("skip", t);
}
void AdsManager::OnFailAdsEvent(int32_t t) {
    if (OnVedioAdsEvent) OnVedioAdsEvent("fail", t);
}
