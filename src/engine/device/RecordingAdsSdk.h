#pragma once
// A stand-in for the mobile ads SDK that records every call and acts the SDK out on a thread of its own,
// so the game's ad code can be tested off a device, outcome by outcome.
//
// Acted out, per kind of placement (SetBehaviour):
//   Load        after `latency` seconds of game time (handed over by Tick; at once when 0), on the SDK
//               thread: with `fill` the placement is loaded (a banner also shows) and onLoaded is raised,
//               else onFailedToLoad(failureReason).
//   Show        a loaded interstitial or rewarded ad: on the SDK thread it shows and onOpening is raised;
//               its ad is used up. Not loaded: nothing. A banner: shows again if it is loaded.
//   Destroy     at once: neither loaded nor showing; no event.
//   UserClose   a showing full-screen ad, from the next Tick on (it stays on screen for the rest of the
//               frame): on the SDK thread a rewarded one raises onEarnedReward first when `earnOnClose`
//               is set, then it leaves the screen and onClosed is raised.
//   Initialize  the completion runs on the SDK thread.
// Events of one SDK run one at a time, in the order their work was handed over. WaitIdle() blocks until
// the thread has nothing left to do (work a listener starts meanwhile included), so a test steps the SDK
// deterministically: call, WaitIdle, then look, without sleeping.
//
// Recorded lines (Calls()): "initialize", "childDirected true", "testMode false", "iosPause true",
// "load Banner Ad", "show Interstitial Ad", "destroy Banner Ad", "close Rewarded Ad".
//
// Thread rule: as AdsSdk; the settings and WaitIdle from the main thread.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/AdsSdk.h"

namespace engine {

class RecordingAdsSdk : public AdsSdk {
public:
    struct Behaviour {
        bool fill = true;
        std::string failureReason = "No fill";
        double latency = 0;  // seconds of game time from the call to its event
        bool earnOnClose = true;
    };

    RecordingAdsSdk() = default;
    ~RecordingAdsSdk() override;
    RecordingAdsSdk(const RecordingAdsSdk&) = delete;
    RecordingAdsSdk& operator=(const RecordingAdsSdk&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void SetChildDirected(bool childDirected) override;
    void SetTestMode(bool testAds) override;
    void SetIosAppPauseOnBackground(bool pause) override;

    AdPlacementId RegisterPlacement(AdKind kind, std::string name, std::string adUnitId) override;
    void UnregisterPlacement(AdPlacementId id) override;
    AdPlacementId FindPlacement(AdKind kind, std::string_view name) const override;
    void SetEvents(AdPlacementId id, AdEvents events) override;

    void Load(AdPlacementId id) override;
    std::string Show(AdPlacementId id) override;
    std::string Destroy(AdPlacementId id) override;
    AdState StateOf(AdPlacementId id) const override;
    bool FullScreenShowing() const override;
    void UserClose(AdPlacementId id) override;

    void Tick(double now) override;
    void Shutdown() override;

    // A rewarded ad's reward, on its own (a test that sends it after the close).
    void UserEarnReward(AdPlacementId id);

    void SetBehaviour(AdKind kind, Behaviour behaviour);
    Behaviour BehaviourOf(AdKind kind) const;
    bool ChildDirected() const;
    bool TestMode() const;

    // Blocks until no work is due or running on the SDK thread.
    void WaitIdle() override;

    std::vector<std::string> Calls() const;
    void ClearCalls();

private:
    struct Placement {
        AdKind kind = AdKind::Banner;
        std::string name;
        std::string adUnitId;
        AdEvents events;
        AdState state;
    };
    struct Work {
        double due = 0;
        std::function<void()> run;
    };

    void Record(std::string line);  // under the lock
    // Under the lock. Work without latency goes to the thread at once, unless `atTick`.
    void Post(double latency, std::function<void()> run, bool atTick = false);
    void ThreadMain();
    // Runs on the SDK thread: the outcome of a load, a show, a close.
    void FinishLoad(AdPlacementId id, bool fill, const std::string& reason);
    void FinishShow(AdPlacementId id);
    void FinishClose(AdPlacementId id, bool earn);
    void FinishEarn(AdPlacementId id);
    Placement* Find(AdPlacementId id);
    const Placement* Find(AdPlacementId id) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread thread_;
    bool stopping_ = false;
    bool busy_ = false;
    double now_ = 0;
    std::vector<Work> waiting_;  // not yet due
    std::deque<Work> ready_;     // due, for the thread in this order
    std::map<AdPlacementId, Placement> placements_;
    std::map<AdKind, Behaviour> behaviours_;
    std::vector<std::string> calls_;
    bool childDirected_ = false;
    bool testMode_ = false;
    bool iosPause_ = false;
};

}  // namespace engine
