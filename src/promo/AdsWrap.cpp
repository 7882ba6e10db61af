/*
 * Gates each ad request except hiding the banner by the current switches, then passes it to
 * AdsManager. Init replaces the facade's single outcome callback, so "finished" reaches
 * OnLookVideo, and "fail" and "skip" share the other list.
 */
#include "promo/AdsWrap.h"

#include "promo/NetParamsExtends.h"

namespace {

// The switches in force; a record that does not exist yet reads as all off.
NetParams Switches() {
    const auto& data = NetParamsExtends::inst().data;
    return data ? *data : NetParams{};
}

}  // namespace

void AdsWrap::Init(AdsManager::AdsType _adsTypes, bool _isChildren, bool _isTest) {
    AdsManager& ads = AdsManager::inst();
    ads.Init(_adsTypes, _isChildren, _isTest);
    ads.OnVedioAdsEvent = [](const std::string& outcome, int32_t type) {
        if (outcome == "finished") {
            OnLookVideo.Invoke(type);
        } else if (outcome == "fail" || outcome == "skip") {
            OnLookVideoFailOrSkip.Invoke(type);
        }
    };
}

void AdsWrap::ShowBanner() {
    if (Switches().isShowBanner == 1) AdsManager::inst().ShowBanner();
}

// Not gated by isShowBanner, so a banner already up can still be taken down after the switch goes
// off.
void AdsWrap::HideBanner() {
    // Nothing of the SDK's reaches the caller: its errors are logged by the adapter.
    AdsManager::inst().HideBanner();
}

void AdsWrap::ShowIntersAds() {
    if (Switches().isShowInter == 0) return;
    ++curInterTimes;
    // With the limit at 3, occasions one and two count 1 and 2 and only notify; the third reaches
    // 3, requests the ad and restarts from 0. Occasions with the switch off are not counted.
    if (curInterTimes < ShowInterPerGameTimes) {
        OnNoShowInterOrUnForceVideo.Invoke();
        return;
    }
    AdsManager::inst().ShowIntersAds();
    curInterTimes = 0;
}

void AdsWrap::ShowVideo(int32_t type) {
    if (Switches().isShowVideo != 0) (void)AdsManager::inst().ShowVedio(type, "");
}

bool AdsWrap::IsReadyVideo(const std::string& zoneId) {
    if (Switches().isShowVideo == 0) return false;
    return AdsManager::inst().IsReadyVideo(zoneId);
}

// AdsManager keeps its state, including the outcome callback set by Init.
void AdsWrap::ResetForTests() {
    OnLookVideo.Clear();
    OnLookVideoFailOrSkip.Clear();
    OnNoShowInterOrUnForceVideo.Clear();
    ShowInterPerGameTimes = 3;
    curInterTimes = 0;
}
