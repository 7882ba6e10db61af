#pragma once
// The mobile ads SDK: named banner, interstitial and rewarded placements that load, show and are destroyed,
// and report what happened through placement events.
//
// Placements are scene nodes carrying an AdPlacement component, which registers the placement under its
// name while it lives; game code looks one up by kind and name and sets its events. As a real SDK does,
// the SDK raises every event (and the completion of Initialize) on its own thread, never inside the call
// that caused it: a listener must hand what it learns to the main thread itself.
//
// On the desktop DesktopAdsSdk stands in (a visible test banner and a full-screen test interstitial);
// tests install RecordingAdsSdk, whose fill, failure reason and latency they set. On a device a JNI
// backend would take their place.
//
// Thread rule: every operation may be called from the main thread or from inside an event on the SDK
// thread (a listener that loads again at once); Tick and SetCurrent on the main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

// A registered placement; 0 is none.
using AdPlacementId = int;

// The events of one placement, all raised on the SDK thread. An empty slot is skipped.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onEarnedReward;
};

// What the SDK knows of a placement right now.
struct AdState {
    bool loaded = false;   // an ad is there to show
    bool showing = false;  // on screen (a banner from its load on, a full-screen ad until it is closed)
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Starts the SDK; onComplete runs on the SDK thread once it is up.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Request settings: ads for a child audience (no personalised ads), test ads, and whether the app
    // pauses while a full-screen ad shows on iOS (kept, meaningless elsewhere).
    virtual void SetChildDirected(bool childDirected) = 0;
    virtual void SetTestMode(bool testAds) = 0;
    virtual void SetIosAppPauseOnBackground(bool pause) = 0;

    // Placements (AdPlacement components register theirs).
    virtual AdPlacementId RegisterPlacement(AdKind kind, std::string name, std::string adUnitId) = 0;
    virtual void UnregisterPlacement(AdPlacementId id) = 0;
    // The live placement of that kind and name, or 0.
    virtual AdPlacementId FindPlacement(AdKind kind, std::string_view name) const = 0;
    virtual void SetEvents(AdPlacementId id, AdEvents events) = 0;

    // Loading is asynchronous: onLoaded or onFailedToLoad follows on the SDK thread. A loaded banner shows.
    virtual void Load(AdPlacementId id) = 0;
    // Shows a loaded full-screen ad (onOpening follows); nothing happens when none is loaded. The error
    // text is empty unless the SDK refused the call (an unknown placement).
    virtual std::string Show(AdPlacementId id) = 0;
    // Takes the placement's ad away (a banner leaves the screen); no event follows.
    virtual std::string Destroy(AdPlacementId id) = 0;
    virtual AdState StateOf(AdPlacementId id) const = 0;
    // A full-screen ad is on screen: it has the input (the Back key closes it), not the game.
    virtual bool FullScreenShowing() const = 0;

    // What the person in front of a full-screen ad does: closes it (a rewarded ad earns its reward first
    // when the SDK is set so).
    virtual void UserClose(AdPlacementId id) = 0;

    // Once a frame on the main thread with the game time: hands the SDK the work that has become due.
    virtual void Tick(double now) = 0;
    // Whether the placements are drawn in the game's own scene (the desktop test ads).
    virtual bool DrawsPlacements() const { return false; }
    // Blocks until the SDK has raised every event that is due (the app does so on the virtual clock, so a
    // run repeats frame for frame; tests do so after each step).
    virtual void WaitIdle() {}
    // Stops the SDK thread (joined); work still pending is dropped and no event comes after it returns.
    virtual void Shutdown() {}

    // Never null: a RecordingAdsSdk until the app installs another one; nullptr puts a fresh one back.
    static AdsSdk& Current();
    static void SetCurrent(std::unique_ptr<AdsSdk> sdk);
};

}  // namespace engine
