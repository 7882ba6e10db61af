/*
 * Keeps buttons in step with a switch and turns a press into opening a window. Each button joins
 * the shared list in Awake and leaves it in OnDestroy, and ResetAll walks that list to apply new
 * switch values.
 */
#include "promo/MoreGameBtn.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Node.h"
#include "game/GameFacades.h"
#include "promo/MoreGameWindow.h"
#include "promo/NetParamsExtends.h"
#include "ui/widgets/ZelClickComponent.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<MoreGameBtn>("MoreGameBtn", [](auto& t) { t.Field("btn", &MoreGameBtn::btn); });

// Reads as 0 while no data has arrived, which keeps the button hidden.
int Switch(int NetParams::*which) {
    const auto& data = NetParamsExtends::inst().data;
    return data ? (*data).*which : 0;
}
}  // namespace

std::vector<engine::Ref<MoreGameBtn>>& MoreGameBtn::Live() {
    static std::vector<engine::Ref<MoreGameBtn>> live;
    return live;
}

void MoreGameBtn::Awake() {
    if (!btn) btn = node()->GetComponent<ZelClickComponent>();
    if (btn)
        btn->OnClick = [self = engine::Ref<MoreGameBtn>(this)](engine::Node*) {
            if (MoreGameBtn* b = self.Get()) b->OnPress();
        };
    auto& live = Live();
    // Drops entries whose button is already gone before adding this one.
    std::erase_if(live, [](const engine::Ref<MoreGameBtn>& r) { return !r; });
    live.emplace_back(this);
    // Covers switches that arrived before this button existed; later ones come through ResetAll.
    ResetSystemState();
}

void MoreGameBtn::OnDestroy() {
    std::erase_if(Live(), [this](const engine::Ref<MoreGameBtn>& r) { return !r || r.Get() == this; });
}

void MoreGameBtn::ResetSystemState() {
    if (node()) node()->SetActive(Switch(&NetParams::isShowSelfAd) == 1);
}

void MoreGameBtn::ResetAll() {
    std::vector<engine::Ref<MoreGameBtn>> live = Live();  // a reset may add or remove buttons
    for (auto& b : live)
        if (MoreGameBtn* button = b.Get()) button->ResetSystemState();
}

void MoreGameBtn::OnPress() {
    // Runs on every press, even when a custom action then replaces the window.
    if (DoClickBtn) DoClickBtn();
    if (OnCustomClickBtn) {
        OnCustomClickBtn();
        return;
    }
    OpenMoreGames();
}

void MoreGameBtn::OpenMoreGames() {
    // Looks the window up when run, not when the gate is shown, and does nothing if there is none.
    auto open = [] {
        if (MoreGameWindow* w = MoreGameWindow::inst()) w->Show();
    };
    if (GameFacades::IsParentCtrl() != 1) {
        open();
        return;
    }
    GameFacades::ShowParentGate(open);
}

void MoreGameBtn::DumpState(engine::DumpWriter& out) const {
    out.Field("isShowSelfAd", Switch(&NetParams::isShowSelfAd));
}
