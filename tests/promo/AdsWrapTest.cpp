#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promo/AdsFixture.h"

namespace {

class AdsWrapTest : public AdsFixture {
protected:
    // The game's start-up: the ads part of the first scene, then AdsWrap::Init as the entry calls it.
    void StartGameAds() {
        BuildAds();
        AdsWrap::Init(AdsManager::AdsType::Admob, true, false);
        Frames(2);  // the first frame loads the interstitial and the rewarded video
    }
    int Shows() const { return CallCount("show Interstitial Ad"); }
};

TEST_F(AdsWrapTest, EveryThirdOccasionShowsAnInterstitial) {
    StartGameAds();
    int noShow = 0;
    AdsWrap::OnNoShowInterOrUnForceVideo.Add([&] { ++noShow; });
    std::vector<int> showsAt, noShowsAt;
    for (int call = 1; call <= 8; ++call) {
        int shows = Shows(), quiet = noShow;
        AdsWrap::ShowIntersAds();
        if (Shows() > shows) showsAt.push_back(call);
        if (noShow > quiet) noShowsAt.push_back(call);
        Frames(2);
        sdk->UserClose(AdmobAdsHelper::interAd);  // the child closes it; the helper loads the next one
        Frames(2);
    }
    EXPECT_EQ(showsAt, (std::vector<int>{3, 6}));
    EXPECT_EQ(noShowsAt, (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(CallCount("close Interstitial Ad"), 2);  // both were really on screen
}

TEST_F(AdsWrapTest, AnInterstitialSwitchOfZeroHoldsTheCountWhereItIs) {
    StartGameAds();
    AdsWrap::ShowIntersAds();
    AdsWrap::ShowIntersAds();
    SetSwitches(0, 1, 1);
    for (int i = 0; i < 5; ++i) AdsWrap::ShowIntersAds();
    EXPECT_EQ(AdsWrap::curInterTimes, 2);
    EXPECT_EQ(Shows(), 0);
    SetSwitches(2, 1, 1);  // anything but 0 turns interstitials on
    AdsWrap::ShowIntersAds();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(AdsWrap::curInterTimes, 0);
}

TEST_F(AdsWrapTest, TheSwitchesGateBannerAndVideo) {
    StartGameAds();
    struct Case {
        int banner, video;
        bool bannerLoads, videoReady;
    };
    for (Case c : {Case{1, 1, true, true}, Case{2, 2, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.banner) + "/" + std::to_string(c.video));
        SetSwitches(1, c.banner, c.video);
        int loads = CallCount("load Banner Ad");
        AdsWrap::ShowBanner();
        EXPECT_EQ(CallCount("load Banner Ad") > loads, c.bannerLoads);
        EXPECT_EQ(AdsWrap::IsReadyVideo(""), c.videoReady);
    }
    // Without any switch record yet, everything is off (and nothing fails).
    NetParamsExtends::inst().data.reset();
    int loads = CallCount("load Banner Ad");
    AdsWrap::ShowBanner();
    AdsWrap::ShowIntersAds();
    EXPECT_EQ(CallCount("load Banner Ad"), loads);
    EXPECT_EQ(AdsWrap::curInterTimes, 0);
}

TEST_F(AdsWrapTest, TheBannerComesUpWithItsLoadAndHidingTakesItAway) {
    StartGameAds();
    AdsWrap::ShowBanner();
    Frame();
    EXPECT_TRUE(sdk->StateOf(AdmobAdsHelper::bannerAd).showing);
    AdsWrap::HideBanner();
    EXPECT_FALSE(sdk->StateOf(AdmobAdsHelper::bannerAd).showing);
}

TEST_F(AdsWrapTest, VideoOutcomesReachTheirCallbackLists) {
    StartGameAds();
    std::vector<std::string> heard;
    AdsWrap::OnLookVideo.Add([&](int32_t t) { heard.push_back("watched " + std::to_string(t)); });
    AdsWrap::OnLookVideoFailOrSkip.Add([&](int32_t t) { heard.push_back("missed " + std::to_string(t)); });

    // Watched to the end, through the SDK: the reward comes before the close.
    AdsWrap::ShowVideo(7);
    Frames(2);
    sdk->UserClose(AdmobAdsHelper::rewardAd);
    Frames(3);
    // Closed early: no reward within the wait.
    sdk->SetBehaviour(engine::AdKind::Rewarded, {true, "", 0, false});
    AdsWrap::ShowVideo(8);
    Frames(2);
    sdk->UserClose(AdmobAdsHelper::rewardAd);
    Frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"watched 7", "missed 8"}));

    // The outcome words, exactly and case-sensitively.
    heard.clear();
    auto& outcome = AdsManager::inst().OnVedioAdsEvent;
    for (const char* word : {"finished", "skip", "fail", "Finished", "", "done"}) outcome(word, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"watched 1", "missed 1", "missed 1"}));

    // A second Init replaces the translation rather than adding one.
    AdsWrap::Init(AdsManager::AdsType::Admob, true, false);
    heard.clear();
    AdsManager::inst().OnVedioAdsEvent("finished", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"watched 2"}));
}

TEST_F(AdsWrapTest, TheManagerInitialisesEachNetworkOnceAndRoutesOnlyAdmob) {
    AdsManager& ads = AdsManager::inst();
    ads.Init(AdsManager::AdsType::Admob, false, false);
    ads.Init(AdsManager::AdsType::Admob, true, true);  // a second Init changes nothing
    EXPECT_FALSE(ads.isChildren);
    EXPECT_FALSE(ads.isTest);
    EXPECT_FALSE(sdk->ChildDirected());

    ads.ShowBanner(AdsManager::AdsType::Vungle);  // a typed call borrows the network for one call
    EXPECT_TRUE(ads.isInits[static_cast<size_t>(AdsManager::AdsType::Vungle)]);
    EXPECT_EQ(ads.adsTyp, AdsManager::AdsType::Admob);

    ads.adsTyp = AdsManager::AdsType::YouMi;
    EXPECT_TRUE(ads.ShowVedio(1, ""));  // taken, and nothing shown
    EXPECT_FALSE(ads.IsReadyVideo(""));
    EXPECT_EQ(CallCount("show Rewarded Ad"), 0);

    ads.Init(static_cast<AdsManager::AdsType>(9), true, true);  // no such network: refused, no crash
    EXPECT_FALSE(ads.isChildren);
}

TEST_F(AdsWrapTest, TheEntryAsksForChildDirectedLiveAds) {
    StartGameAds();
    EXPECT_TRUE(sdk->ChildDirected());
    EXPECT_FALSE(sdk->TestMode());
    EXPECT_TRUE(AdsManager::inst().isChildren);
}

}  // namespace
