#pragma once
// The ads SDK on the desktop: the recording stand-in, with its test ads drawn in the game's own scene (a
// banner along the bottom of the screen, full-screen interstitial and rewarded ads with a close button;
// see AdPlacement) and a short load time, as a real network has.
#include "engine/device/RecordingAdsSdk.h"

namespace engine {

class DesktopAdsSdk : public RecordingAdsSdk {
public:
    static constexpr double kLoadLatency = 0.4;  // seconds of game time

    DesktopAdsSdk() {
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            Behaviour b;
            b.latency = kLoadLatency;
            SetBehaviour(kind, b);
        }
    }

    bool DrawsPlacements() const override { return true; }
};

}  // namespace engine
