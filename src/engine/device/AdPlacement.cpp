/*
 * Ties a scene node to a placement in the current AdsSdk for as long as the component lives. Awake
 * registers the placement and keeps the returned id, which the later calls hand back to the SDK;
 * OnDestroy gives it up. Update polls the SDK's state by that id and makes the "view" child match.
 * Closing by button or Back key goes to the SDK alone, and the view follows once a later Update
 * reads the ad as no longer showing.
 */
#include "engine/device/AdPlacement.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EnumField.h"

namespace engine {

template <>
struct EnumNames<AdKind> {
    static constexpr std::pair<std::string_view, AdKind> kNames[] = {
        {"Banner", AdKind::Banner}, {"Interstitial", AdKind::Interstitial}, {"Rewarded", AdKind::Rewarded}};
};
template <>
struct FieldTraits<AdKind> : EnumFieldTraits<AdKind> {};

namespace {

// The first node named `name` below `node`, depth first.
Node* FindBelow(Node& node, std::string_view name) {
    // A child is tested before its own subtree, and that subtree before the next sibling; `node`
    // itself is not tested.
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (child->name() == name) return child;
        if (Node* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

const bool kRegistered = RegisterComponent<AdPlacement>("AdPlacement", [](auto& t) {
    t.Field("adKind", &AdPlacement::adKind);
    t.Field("placementName", &AdPlacement::placementName);
    t.Field("adUnitId", &AdPlacement::adUnitId);
});

const char* KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    return "";
}

}  // namespace

const std::string& AdPlacement::Name() const {
    return placementName.empty() ? node()->name() : placementName;
}

void AdPlacement::Awake() {
    id_ = AdsSdk::Current().RegisterPlacement(adKind, Name(), adUnitId);
    view_ = node()->FindChild("view");
    if (Node* v = view_.Get()) {
        // Hidden whatever the scene says, which matches viewShown_ starting as false; ShowView
        // relies on the two agreeing.
        v->SetActive(false);
        if (Node* close = FindBelow(*v, "close")) {
            if (auto* button = close->GetComponent<Button>()) {
                button->OnClick.Add([this] { AdsSdk::Current().UserClose(id_); });
            }
        }
    }
}

void AdPlacement::Update() {
    AdsSdk& sdk = AdsSdk::Current();
    // With an SDK that draws its own ads the view stays hidden, as Awake left it.
    if (!sdk.DrawsPlacements()) return;
    const bool showing = sdk.StateOf(id_).showing;
    // The Back key closes a full-screen ad, as on a phone.
    if (showing && adKind != AdKind::Banner && Input::GetKeyDown(KeyCode::Back)) sdk.UserClose(id_);
    ShowView(showing);
}

void AdPlacement::ShowView(bool show) {
    // Update calls this with an unchanged value on most frames, so SetActive runs just on a
    // change.
    if (show == viewShown_) return;
    viewShown_ = show;
    if (Node* v = view_.Get()) v->SetActive(show);
}

void AdPlacement::OnDestroy() {
    AdsSdk::Current().UnregisterPlacement(id_);
    id_ = 0;
}

void AdPlacement::DumpState(DumpWriter& out) const {
    AdState state = AdsSdk::Current().StateOf(id_);
    out.Field("adKind", KindName(adKind));
    out.Field("placementName", Name());
    out.Field("loaded", state.loaded);
    out.Field("shown", state.showing);
}

}  // namespace engine
