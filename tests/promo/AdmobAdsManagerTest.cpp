#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "promo/AdsFixture.h"

namespace {

using Kind = engine::AdKind;
using Behaviour = engine::RecordingAdsSdk::Behaviour;

// What a subscriber list was told, and on which thread.
struct Told {
    std::vector<std::pair<bool, int32_t>> calls;
    std::vector<std::thread::id> threads;
    AdmobAdsManager::Callbacks::Fn Fn() {
        return [this](bool p, int32_t t) {
            calls.emplace_back(p, t);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

class AdmobAdsManagerTest : public AdsFixture {
protected:
    AdmobAdsManager& M() { return AdmobAdsManager::inst(); }
    // The ads part built and the manager bound, as at start-up, with the rewarded budget given.
    void StartAds(int32_t videoBudget, bool hasReward = true, bool hasInterAd = true) {
        BuildAds(hasReward, hasInterAd);
        M().Init("", videoBudget);
    }
};

TEST_F(AdmobAdsManagerTest, InterstitialLoadFailuresRetryFiveTimesPerProcessThenReportFalse) {
    sdk->SetBehaviour(Kind::Interstitial, Behaviour{false, "No fill", 0, true});
    Told told;
    M().OnInterstitialLoad.Add(told.Fn());
    StartAds(-1, false, true);
    Frames(2);
    EXPECT_EQ(CallCount("load Interstitial Ad"), 6);  // the first load and five retries
    EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{false, 0}}));
    EXPECT_EQ(M().CurReloadTimesInter(), 5);

    // The budget is spent for the process: a later failure reports at once, without a retry.
    M().RequestInterstitial();
    Frames(2);
    EXPECT_EQ(CallCount("load Interstitial Ad"), 7);
    EXPECT_EQ(told.calls.size(), 2u);
    EXPECT_FALSE(told.calls.back().first);
}

TEST_F(AdmobAdsManagerTest, RewardedLoadFailuresRetryWithinTheBudgetOfInit) {
    struct Case {
        int32_t budget;
        int loads;
    };
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{2, 3}}) {
        SCOPED_TRACE(c.budget);
        TearDown();
        SetUp();
        sdk->SetBehaviour(Kind::Rewarded, Behaviour{false, "No fill", 0, true});
        Told told;
        M().OnVideoLoad.Add(told.Fn());
        StartAds(c.budget, true, false);
        Frames(2);
        EXPECT_EQ(CallCount("load Rewarded Ad"), c.loads);
        EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{false, 0}}));
        EXPECT_FALSE(M().IsReadyVideo(""));
    }
}

TEST_F(AdmobAdsManagerTest, OutcomesCrossFromTheSdkThreadAndAreDeliveredInTheNextFrameOnTheMainThread) {
    Told loaded, shown, closed;
    M().OnVideoLoad.Add(loaded.Fn());
    M().OnVideoShow.Add(shown.Fn());
    M().OnVideoClose.Add(closed.Fn());
    StartAds(-1, true, false);
    scene->TickFrame();  // the first frame loads the rewarded ad
    sdk->WaitIdle();
    EXPECT_EQ(M().QueuedCount(), 1u);  // raised on the SDK thread, queued, not yet delivered
    EXPECT_TRUE(loaded.calls.empty());
    scene->EndFrame();
    Frame();
    ASSERT_EQ(loaded.calls.size(), 1u);
    EXPECT_TRUE(loaded.calls[0].first);
    EXPECT_EQ(loaded.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(M().IsReadyVideo(""));

    // A reload after the close takes a while: the video stays "ready" meanwhile.
    M().ShowRewardedAd(42);
    Frames(2);
    sdk->SetBehaviour(Kind::Rewarded, Behaviour{true, "", 1.0, true});
    sdk->UserClose(AdmobAdsHelper::rewardAd);  // earned, then closed
    Frames(2);
    EXPECT_EQ(shown.calls, (std::vector<std::pair<bool, int32_t>>{{true, 42}}));
    EXPECT_EQ(closed.calls, (std::vector<std::pair<bool, int32_t>>{{true, 42}}));
    EXPECT_EQ(closed.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(M().IsReadyVideo(""));
    EXPECT_EQ(M().QueuedCount(), 0u);
}

// The late-reward wait, driven through the handlers on the main thread, frame by frame.
class RewardWaitTest : public AdmobAdsManagerTest {
protected:
    void SetUp() override {
        AdmobAdsManagerTest::SetUp();
        M().Init("", -1);
        M().OnVideoClose.Add(told.Fn());
    }
    Told told;
};

TEST_F(RewardWaitTest, RewardWhileOpenThenCloseIsOneTrue) {
    M().HandleRewardAdEarnEvent();
    M().HandleRewardedAdClosed();
    for (int i = 0; i < 80; ++i) M().Update();
    EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
}

TEST_F(RewardWaitTest, ARewardTenStepsAfterTheCloseIsOneTrueAndEndsTheWait) {
    M().HandleRewardedAdClosed();
    for (int i = 0; i < 10; ++i) M().Update();
    M().HandleRewardAdEarnEvent();
    for (int i = 0; i < 80; ++i) M().Update();
    EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
}

TEST_F(RewardWaitTest, NoRewardIsFalseOnTheFiftyFirstStep) {
    M().HandleRewardedAdClosed();
    for (int i = 0; i < 50; ++i) M().Update();
    EXPECT_TRUE(told.calls.empty());
    M().Update();
    EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{false, 0}}));
    for (int i = 0; i < 80; ++i) M().Update();
    EXPECT_EQ(told.calls.size(), 1u);
}

TEST_F(RewardWaitTest, ANewAdLoadingInsideTheWaitEndsItWithNoReward) {
    M().HandleRewardedAdClosed();
    for (int i = 0; i < 20; ++i) M().Update();
    M().HandleRewardedAdLoaded();
    M().Update();
    EXPECT_EQ(told.calls, (std::vector<std::pair<bool, int32_t>>{{false, 0}}));
    for (int i = 0; i < 80; ++i) M().Update();
    EXPECT_EQ(told.calls.size(), 1u);  // told once, not again when the wait would have run out
}

// A reward that comes after the wait already said "no reward" belongs to a video that is reported: it is
// not reported again, and the next video's close is reported as it comes.
TEST_F(AdmobAdsManagerTest, ARewardAfterTheWaitRanOutIsNotReportedAgain) {
    Told closed;
    M().OnVideoClose.Add(closed.Fn());
    StartAds(-1, true, false);
    Frames(2);  // the first video loads
    M().ShowRewardedAd(7);
    Frames(2);
    sdk->SetBehaviour(Kind::Rewarded, Behaviour{true, "", 5.0, false});  // the reload takes a while
    sdk->UserClose(AdmobAdsHelper::rewardAd);                            // closed without its reward
    Frames(70);
    EXPECT_EQ(closed.calls, (std::vector<std::pair<bool, int32_t>>{{false, 7}}));
    sdk->UserEarnReward(AdmobAdsHelper::rewardAd);  // too late
    Frames(5);
    EXPECT_EQ(closed.calls, (std::vector<std::pair<bool, int32_t>>{{false, 7}}));

    sdk->SetBehaviour(Kind::Rewarded, Behaviour{true, "", 0, true});
    Frames(400);  // the next video loads
    M().ShowRewardedAd(8);
    Frames(2);
    sdk->UserClose(AdmobAdsHelper::rewardAd);  // earned, then closed
    Frames(70);
    EXPECT_EQ(closed.calls, (std::vector<std::pair<bool, int32_t>>{{false, 7}, {true, 8}}));
}

TEST_F(AdmobAdsManagerTest, TheQueueDeliversInOrderWithTheVideoTypeOfDeliveryAndWhatIsQueuedMeanwhile) {
    std::vector<std::string> order;
    M().OnVideoLoad.Add([&](bool p, int32_t t) {
        order.push_back("load " + std::to_string(p) + " " + std::to_string(t));
        if (order.size() == 1) M().HandleRewardedAdOpening();  // queued during the walk
    });
    M().OnVideoShow.Add(
        [&](bool p, int32_t t) { order.push_back("show " + std::to_string(p) + " " + std::to_string(t)); });
    M().HandleRewardedAdLoaded();
    M().HandleRewardedAdFailedToShow();
    M().videoType = 9;  // the type in force when the step runs is the one delivered
    M().Update();
    EXPECT_EQ(order, (std::vector<std::string>{"load 1 9", "show 0 9", "show 1 9"}));
    EXPECT_EQ(M().QueuedCount(), 0u);

    // A list without subscribers is not queued at all.
    M().HandleInterAdLoaded();
    M().callSkipVideo();
    EXPECT_EQ(M().QueuedCount(), 0u);
}

TEST_F(AdmobAdsManagerTest, AMissingBannerNodeLeavesTheOtherPlacementsWhereTheyAre) {
    engine::Node* ads = BuildAds(true, true, false);
    EXPECT_TRUE(AdmobAdsHelper::isInit);
    EXPECT_NE(ads->Find("Interstitial Ad"), nullptr);
    EXPECT_NE(ads->Find("Rewarded Ad"), nullptr);
    EXPECT_EQ(sdk->Calls().front(), "initialize");  // the SDK starts all the same

    // With all three, they hang at the scene root, where their canvases draw above every window.
    TearDown();
    SetUp();
    ads = BuildAds();
    EXPECT_EQ(ads->ChildCount(), 0u);
    EXPECT_NE(scene->Find("Banner Ad"), nullptr);
    EXPECT_NE(scene->Find("Rewarded Ad"), nullptr);
}

}  // namespace
