#include "app/TinsuEntry.h"

#include "book/LllBookWrap.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/KidMainWindow.h"
#include "promo/AdsWrap.h"
#include "promo/InterpolateNewWrap.h"
#include "promo/NetParamsExtends.h"

namespace {
const bool kRegistered =
    engine::RegisterComponent<TinsuEntry>("TinsuEntry", [](auto& t) { t.Inherit("ProjectEntry"); });
}  // namespace

void TinsuEntry::DoInit() {
    inst = this;
    // AdMob, child-directed ads, live (not test) ads; before the switches, which the facade reads.
    AdsWrap::Init(AdsManager::AdsType::Admob, true, false);
    // The switches' handler is set before the download starts, so the first answer reaches it.
    NetParamsExtends::inst().OnGetWebBack = OnWebBack;
    NetParamsExtends::inst().Init(appID, static_cast<int32_t>(platform));
    InterpolateNewWrap::inst().Init(appID, static_cast<int32_t>(platform));
    KidMainWindow::inst()->Show();
    LllBookWrap::inst().Init();  // after the menu: the picture book and its unlock store
}

void TinsuEntry::OnWebBack(bool) {
    // Whatever the outcome, the menu refreshes its more-games button and, on top, the banner.
    if (KidMainWindow* menu = KidMainWindow::inst()) menu->ResetSystemStatus();
}

void TinsuEntry::OnDestroy() {
    if (inst == this) inst = nullptr;
    ProjectEntry::OnDestroy();
}
