#include "app/TinsuEntry.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/KidMainWindow.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<TinsuEntry>("TinsuEntry", [](auto& t) { t.Inherit("ProjectEntry"); });
}  // namespace

void TinsuEntry::DoInit() {
    inst = this;
    // Before the menu, in this order, once they exist: AdsWrap::Init(Admob, children, no test mode); the
    // network switches' on-web-back handler (it refreshes the menu), then NetParamsExtends::Init(appID,
    // platform); InterpolateNewWrap::Init(appID, platform).
    KidMainWindow::inst()->Show();
    // After the menu: LllBookWrap::Init(), with the picture book.
}

void TinsuEntry::OnDestroy() {
    if (inst == this) inst = nullptr;
    ProjectEntry::OnDestroy();
}
