#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/device/AdsSdk.h"
#include "engine/device/RecordingAdsSdk.h"
#include "engine/time/Pacing.h"

using namespace engine;

namespace {

// One SDK per test, with listeners that note what they were told and on which thread.
class AdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<RecordingAdsSdk>();
        // The raw pointer is taken before the move because the tests need the recording type's own
        // methods; it is good only until SetCurrent replaces the SDK.
        sdk = s.get();
        AdsSdk::SetCurrent(std::move(s));
        banner = sdk->RegisterPlacement(AdKind::Banner, "Banner Ad", "ca-app-pub-1/1");
        inter = sdk->RegisterPlacement(AdKind::Interstitial, "Interstitial Ad", "ca-app-pub-1/2");
        reward = sdk->RegisterPlacement(AdKind::Rewarded, "Rewarded Ad", "ca-app-pub-1/3");
        for (AdPlacementId id : {banner, inter, reward}) sdk->SetEvents(id, Listen(id));
    }
    // Runs before the fixture's members are destroyed, so the SDK is replaced while the mutex and
    // lists its listeners use still exist.
    void TearDown() override { AdsSdk::SetCurrent(nullptr); }

    // The closure holds the id by value and the fixture by pointer, and every callback gets its
    // own copy. Both lists grow under one lock, so entry i of threads belongs to entry i of
    // events.
    AdEvents Listen(AdPlacementId id) {
        auto note = [this, id](std::string what) {
            std::lock_guard lock(mutex);
            events.push_back(std::to_string(id) + " " + what);
            threads.push_back(std::this_thread::get_id());
        };
        AdEvents e;
        e.onLoaded = [note] { note("loaded"); };
        e.onFailedToLoad = [note](const std::string& r) { note("failed " + r); };
        e.onOpening = [note] { note("opening"); };
        e.onClosed = [note] { note("closed"); };
        e.onEarnedReward = [note] { note("earned"); };
        return e;
    }
    std::vector<std::string> Events() {
        // Wait first, lock second: with the mutex already held, a listener would block in note and
        // the SDK could not become idle.
        sdk->WaitIdle();
        std::lock_guard lock(mutex);
        return events;
    }
    std::string Ev(AdPlacementId id, const std::string& what) { return std::to_string(id) + " " + what; }

    RecordingAdsSdk* sdk = nullptr;
    AdPlacementId banner = 0, inter = 0, reward = 0;
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

TEST_F(AdsSdkTest, EventsComeOnTheSdkThreadNeverInsideTheCall) {
    std::atomic<bool> inCall{false};
    std::atomic<bool> raisedInsideCall{false};
    AdEvents e;
    e.onLoaded = [&] { raisedInsideCall = raisedInsideCall || inCall; };
    sdk->SetEvents(inter, e);
    inCall = true;
    sdk->Load(inter);
    inCall = false;
    sdk->Load(banner);
    // The listener just given to inter adds nothing to the list, so the banner's event is the only
    // entry and threads[0] is the thread that raised it.
    ASSERT_EQ(Events(), std::vector<std::string>{Ev(banner, "loaded")});
    EXPECT_FALSE(raisedInsideCall);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

// Global because the wake hook is a lambda without captures, and atomic because the SDK thread can
// be the one that wakes.
std::atomic<int> gWakes{0};

// A resting frame loop hears of the SDK: work that waits for its time asks for that frame, and events the
// SDK thread raised wake the loop (their listeners hand them over in a frame).
TEST_F(AdsSdkTest, ARestingLoopIsWokenForDueWorkAndRaisedEvents) {
    Pacing::SetWakeHook([] { ++gWakes; });
    gWakes = 0;
    // In order: whether the load fills, the failure text, the latency on Tick's clock and whether
    // closing earns the reward.
    sdk->SetBehaviour(AdKind::Rewarded, {true, "", 0.5, true});
    sdk->Load(reward);
    // Throws away earlier requests, so the next read shows only what the Tick below asked for.
    Pacing::TakeWanted();
    sdk->Tick(0.2);
    // A latency of 0.5 with 0.2 gone leaves 0.3. No event has been raised yet, so the loop has not
    // been woken either.
    EXPECT_NEAR(Pacing::TakeWanted(), 0.3, 1e-9);
    EXPECT_EQ(gWakes, 0);
    sdk->Tick(0.5);
    EXPECT_EQ(Events().back(), Ev(reward, "loaded"));
    EXPECT_GT(gWakes, 0);
    sdk->Tick(0.6);
    EXPECT_TRUE(std::isinf(Pacing::TakeWanted())) << "nothing left to wait for";
    // The hook is static and would otherwise stay set for later tests.
    Pacing::SetWakeHook(nullptr);
}

TEST_F(AdsSdkTest, FillFailureAndLatencyDriveTheLoadOutcome) {
    sdk->SetBehaviour(AdKind::Interstitial, {false, "Network error", 0, true});
    sdk->SetBehaviour(AdKind::Rewarded, {true, "", 0.5, true});
    sdk->Load(inter);
    sdk->Load(reward);
    // With latency 0 the failure needs no Tick. The rewarded load is still pending, and WaitIdle
    // does not wait for work whose time has not come.
    EXPECT_EQ(Events(), std::vector<std::string>{Ev(inter, "failed Network error")});
    EXPECT_FALSE(sdk->StateOf(inter).loaded);

    sdk->Tick(0.4);  // not due yet
    EXPECT_EQ(Events().size(), 1u);
    sdk->Tick(0.5);
    EXPECT_EQ(Events().back(), Ev(reward, "loaded"));
    EXPECT_TRUE(sdk->StateOf(reward).loaded);
}

TEST_F(AdsSdkTest, ABannerShowsOnLoadAndLeavesOnDestroy) {
    // A banner needs no Show: the load alone puts it on screen.
    sdk->Load(banner);
    (void)Events();
    EXPECT_TRUE(sdk->StateOf(banner).showing);
    EXPECT_EQ(sdk->Destroy(banner), "");
    EXPECT_FALSE(sdk->StateOf(banner).showing);
    EXPECT_FALSE(sdk->StateOf(banner).loaded);
    EXPECT_EQ(Events().size(), 1u);  // destroying raises nothing
}

TEST_F(AdsSdkTest, AFullScreenAdShowsOnceLoadedAndIsUsedUp) {
    // An empty result does not mean that an ad opened, only that the placement is known; see the
    // unknown id at the end.
    EXPECT_EQ(sdk->Show(inter), "");  // nothing loaded: nothing happens
    EXPECT_TRUE(Events().empty());
    sdk->Load(inter);
    sdk->Show(inter);  // still loading: nothing
    sdk->WaitIdle();
    sdk->Show(inter);
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev(inter, "loaded"), Ev(inter, "opening")}));
    EXPECT_TRUE(sdk->StateOf(inter).showing);
    // Opening spends the load at once, so the ad is showing but no longer loaded, and another Show
    // needs another Load.
    EXPECT_FALSE(sdk->StateOf(inter).loaded);
    sdk->UserClose(inter);
    sdk->WaitIdle();
    EXPECT_TRUE(sdk->FullScreenShowing());  // on screen until the next Tick hands the close over
    sdk->Tick(0);
    EXPECT_EQ(Events().back(), Ev(inter, "closed"));
    EXPECT_FALSE(sdk->FullScreenShowing());
    EXPECT_FALSE(sdk->StateOf(inter).showing);
    sdk->Show(inter);  // used up
    // Still loaded, opening and closed: the Show after the close added nothing.
    EXPECT_EQ(Events().size(), 3u);
    EXPECT_NE(sdk->Show(12345), "");  // an unknown placement is refused
}

TEST_F(AdsSdkTest, ARewardedAdEarnsOnCloseOnlyWhenSetSo) {
    sdk->Load(reward);
    sdk->WaitIdle();
    sdk->Show(reward);
    sdk->WaitIdle();
    sdk->UserClose(reward);
    sdk->Tick(0);
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev(reward, "loaded"), Ev(reward, "opening"),
                                                  Ev(reward, "earned"), Ev(reward, "closed")}));
    sdk->SetBehaviour(AdKind::Rewarded, {true, "", 0, false});
    sdk->Load(reward);
    sdk->WaitIdle();
    sdk->Show(reward);
    sdk->WaitIdle();
    sdk->UserClose(reward);
    sdk->Tick(0);
    std::vector<std::string> all = Events();
    EXPECT_EQ(all.back(), Ev(reward, "closed"));
    // The second round adds loaded, opening and closed. With opening right before the last entry,
    // no earned can have come between them.
    EXPECT_EQ(all[all.size() - 2], Ev(reward, "opening"));
}

TEST_F(AdsSdkTest, ListenersMayCallBackInAndWaitIdleCoversWhatTheyStart) {
    int failures = 0;
    AdEvents e;
    e.onFailedToLoad = [&](const std::string&) {
        // True for failures 1, 2 and 3, so the first load and three retries make four. Load must
        // therefore be callable from inside an event, without waiting for that event to end.
        if (++failures < 4) sdk->Load(inter);  // an immediate retry from inside the event
    };
    sdk->SetEvents(inter, e);
    sdk->SetBehaviour(AdKind::Interstitial, {false, "No fill", 0, true});
    sdk->Load(inter);
    // Must also cover loads queued by the listener; returning after the first failure would let
    // the count be read too early.
    sdk->WaitIdle();
    EXPECT_EQ(failures, 4);
    EXPECT_EQ(sdk->Calls(), (std::vector<std::string>(4, "load Interstitial Ad")));
}

TEST_F(AdsSdkTest, RecordsTheRequestSettingsAndLooksPlacementsUpByKindAndName) {
    sdk->SetChildDirected(true);
    sdk->SetTestMode(false);
    EXPECT_TRUE(sdk->ChildDirected());
    EXPECT_FALSE(sdk->TestMode());
    EXPECT_EQ(sdk->FindPlacement(AdKind::Banner, "Banner Ad"), banner);
    // Kind and name must both match; 0 means not found.
    EXPECT_EQ(sdk->FindPlacement(AdKind::Interstitial, "Banner Ad"), 0);
    sdk->UnregisterPlacement(banner);
    EXPECT_EQ(sdk->FindPlacement(AdKind::Banner, "Banner Ad"), 0);
    // Registering, finding and unregistering placements leave no entry in the call list.
    EXPECT_EQ(sdk->Calls(), (std::vector<std::string>{"childDirected true", "testMode false"}));
}

TEST_F(AdsSdkTest, ShutdownDropsPendingWorkAndLaterCalls) {
    sdk->SetBehaviour(AdKind::Banner, {true, "", 1.0, true});
    sdk->Load(banner);
    sdk->Shutdown();
    // Well past the latency of 1.0, so the load would have reported by now had it survived. The
    // load after it has no latency and would report without a Tick.
    sdk->Tick(5);
    sdk->Load(inter);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
