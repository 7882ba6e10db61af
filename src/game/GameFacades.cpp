#include "game/GameFacades.h"

#include "core/TinsuEntry.h"
#include "promo/AdsWrap.h"
#include "promo/NetParamsExtends.h"

void GameFacades::Trace(std::string_view name) {
    if (OnCall) OnCall(name);
}

void GameFacades::ShowBanner() {
    Trace("ShowBanner");
    AdsWrap::ShowBanner();
}
void GameFacades::HideBanner() {
    Trace("HideBanner");
    AdsWrap::HideBanner();
}
void GameFacades::ShowIntersAds() {
    Trace("ShowIntersAds");
    AdsWrap::ShowIntersAds();
}

int GameFacades::IsParentCtrl() {
    if (parentCtrlOverride >= 0) return parentCtrlOverride;
    const auto& data = NetParamsExtends::inst().data;
    return data ? data->isParentCtrl : 0;
}

void GameFacades::ShowParentGate(std::function<void()> action) {
    Trace("ShowParentGate");
    (void)action;  // the gate runs it after a right answer; without a gate the link stays closed
}

void GameFacades::GoToAppStore() {
    Trace("GoToAppStore");
    if (TinsuEntry::inst) TinsuEntry::inst->GoToAppStore();
}
void GameFacades::ShowLllBook() {
    Trace("ShowLllBook");
}
void GameFacades::ExitGame() {
    Trace("ExitGame");
}
void GameFacades::MoreGameResetSystemState() {
    Trace("MoreGameResetSystemState");
}
void GameFacades::ShowMoreGames() {
    Trace("ShowMoreGames");
}
