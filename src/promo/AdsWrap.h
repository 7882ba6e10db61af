#pragma once
// AdsWrap: the game's one door to ads. It applies the publisher's switches (NetParamsExtends' data: the
// banner needs isShowBanner 1, interstitials and videos anything but 0; no switch record yet counts as all
// off), shows an interstitial only on every ShowInterPerGameTimes-th occasion, and turns rewarded-video
// outcomes into the three callback lists. Class-level only; main thread only.
#include <cstdint>
#include <string>

#include "promo/AdsManager.h"
#include "promo/DelegateList.h"

class AdsWrap {
public:
    static inline DelegateList<int32_t> OnLookVideo;            // watched to the end
    static inline DelegateList<int32_t> OnLookVideoFailOrSkip;  // failed or skipped
    static inline DelegateList<> OnNoShowInterOrUnForceVideo;   // an occasion passed without an interstitial
    static inline int32_t ShowInterPerGameTimes = 3;
    static inline int32_t curInterTimes = 0;  // occasions since the last interstitial; never stored

    static void Init(AdsManager::AdsType _adsTypes, bool _isChildren, bool _isTest);
    static void ShowBanner();
    static void HideBanner();
    // One interstitial occasion.
    static void ShowIntersAds();
    static void ShowVideo(int32_t type);
    static bool IsReadyVideo(const std::string& zoneId);

    // Tests only: counters and callback lists as in a fresh process.
    static void ResetForTests();
};
