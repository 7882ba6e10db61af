#pragma once
// A scene on the virtual clock with a recording ads SDK and the first scene's ads part ("AdmobAds" with
// the helper and the three placement templates), the ad singletons fresh for every test and the network
// switches set by the test. Frame() runs one frame as the app does: the scene's tick, then the SDK handed
// its due work and waited for, so what its thread raises is queued before the next frame's delivery.
#include <memory>

#include "engine/device/AdsSdk.h"
#include "engine/device/RecordingAdsSdk.h"
#include "game/GameSceneFixture.h"
#include "promo/AdmobAdsHelper.h"
#include "promo/AdmobAdsManager.h"
#include "promo/AdsManager.h"
#include "promo/AdsWrap.h"
#include "promo/NetParamsExtends.h"

class AdsFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        auto s = std::make_unique<engine::RecordingAdsSdk>();
        sdk = s.get();
        engine::AdsSdk::SetCurrent(std::move(s));
        ResetAds();
        SetSwitches(1, 1, 1);
    }
    void TearDown() override {
        engine::AdsSdk::SetCurrent(nullptr);  // its thread is gone before the managers it reaches
        ResetAds();
        GameSceneFixture::TearDown();
    }

    static void ResetAds() {
        AdmobAdsHelper::ResetForTests();
        AdmobAdsManager::ResetInstanceForTests();
        AdsManager::ResetInstanceForTests();
        AdsWrap::ResetForTests();
        NetParamsExtends::ResetInstanceForTests();
    }
    static void SetSwitches(int inter, int banner, int video) {
        NetParams p;
        p.isShowInter = inter;
        p.isShowBanner = banner;
        p.isShowVideo = video;
        NetParamsExtends::inst().data = p;
    }

    // The ads part of the first scene; `withBanner` false leaves the banner's node out.
    engine::Node* BuildAds(bool hasReward = true, bool hasInterAd = true, bool withBanner = true) {
        std::string json =
            std::string(
                R"({ "name": "AdmobAds", "components": [ { "type": "AdmobAdsHelper", "hasReward": )") +
            (hasReward ? "true" : "false") + R"(, "hasInterAd": )" + (hasInterAd ? "true" : "false") +
            R"( } ], "children": [ )" +
            (withBanner ? R"({ "name": "Banner Ad", "template": "ads/banner" }, )" : "") +
            R"({ "name": "Interstitial Ad", "template": "ads/interstitial" },
                              { "name": "Rewarded Ad", "template": "ads/rewarded" } ] })";
        return Build(json);
    }

    void Frame() {
        scene->TickFrame();
        sdk->Tick(engine::Time::time());
        sdk->WaitIdle();
        scene->EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int CallCount(const std::string& line) const {
        int n = 0;
        for (const std::string& c : sdk->Calls()) n += c == line;
        return n;
    }

    engine::RecordingAdsSdk* sdk = nullptr;
};
