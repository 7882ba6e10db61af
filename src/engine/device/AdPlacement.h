#pragma once
// AdPlacement: a scene node that carries one of the ads SDK's named placements (a banner, an
// interstitial, a rewarded ad). While it lives the placement is registered with the current AdsSdk under
// `placementName` (the node's name when empty), so game code finds it by kind and name.
//
// Where the SDK draws its ads in the game's own scene (the desktop), the node's child "view" is the ad:
// shown while the SDK says the placement is on screen, hidden otherwise; a Button named "close" below it
// is the full-screen ad's close button, and the Back key closes it too. The node should carry its own Canvas,
// so the ad draws above every window.
//
// Dump: the placement's kind and name, and whether its ad is loaded and shown.
#include <string>

#include "engine/device/AdsSdk.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;

class AdPlacement : public Component {
public:
    AdKind adKind = AdKind::Banner;
    std::string placementName;
    // The network's ad-unit identifier: publisher number, slash, unit number.
    std::string adUnitId;

    AdPlacementId Id() const { return id_; }
    const std::string& Name() const;
    void DumpState(DumpWriter& out) const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowView(bool show);

    AdPlacementId id_ = 0;
    Ref<Node> view_;
    bool viewShown_ = false;
};

}  // namespace engine
