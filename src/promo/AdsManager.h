#pragma once
// AdsManager: knows the ad networks by AdsType and routes each request to the adapter of the current
// network (`adsTyp`). Only AdMob has an adapter behind it (AdmobAdsManager); the engine vendor's network
// stands apart (EngineAdsManager) and the other two are names only, so their requests do nothing.
// A network is initialised at most once; typed operations borrow `adsTyp` for one call.
// Main thread only: the AdMob adapter delivers its outcomes there.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/SingerObject.h"

class AdsManager : public SingerObject<AdsManager> {
public:
    enum class AdsType : int32_t { Admob = 0, Ads = 1, YouMi = 2, Vungle = 3 };

    static constexpr std::array<const char*, 4> TypeTitleEditor = {"Admob", "EngineAds", "有米", "Vungle"};

    AdsType adsTyp = AdsType::Admob;
    // The outcome of a rewarded video ("finished", "skip", "fail") and the caller's video type.
    std::function<void(const std::string&, int32_t)> OnVedioAdsEvent;
    std::array<bool, 5> isInits{};  // by AdsType value (five slots for four networks)
    bool isChildren = false;        // once true it stays true
    bool isTest = false;            // likewise
    // Declared for callers; nothing raises or reads them.
    std::function<void(const std::string&)> OnBannerEvent;
    std::function<void(const std::string&)> OnIntersAdsEvent;
    bool isLoadVedioFirst = true;

    void Init(AdsType _adsTypes, bool _isChildren, bool _isTest);

    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void ShowIntersAds();
    void ShowBanner(AdsType adtype);
    void HideBanner(AdsType adtype);
    void LoadInterstitial(AdsType adtype);
    void ShowIntersAds(AdsType adtype);

    void LoadVedio(bool isReload) { (void)isReload; }
    bool IsReadyVideo(const std::string& zoneId);
    // True when the request was taken.
    bool ShowVedio(int32_t type, const std::string& zoneId);

private:
    friend class SingerObject<AdsManager>;
    AdsManager() = default;

    void OnFinshAdsVedio(int32_t t);
    void OnSkipAdsVedio(int32_t t);
    void OnFailAdsEvent(int32_t t);
    // Runs `op` with adsTyp set to `adtype` (initialising that network first), then puts adsTyp back.
    template <class Op>
    void WithType(AdsType adtype, Op op);
};
