/*
 * Reports facade calls by name to the OnCall listener through Trace, while ExitGame also goes on
 * to ExitLogic::Exit.
 */
#include "game/GameFacades.h"

#include "ui/window/ExitLogic.h"

void GameFacades::Trace(std::string_view name) {
    if (OnCall) OnCall(name);
}

void GameFacades::ShowBanner() {
    Trace("ShowBanner");
}
void GameFacades::HideBanner() {
    Trace("HideBanner");
}
void GameFacades::ShowIntersAds() {
    Trace("ShowIntersAds");
}

int GameFacades::IsParentCtrl() {
    // Any negative override counts as not set and gives 0; an override of 1 is returned as it is.
    return parentCtrlOverride >= 0 ? parentCtrlOverride : 0;
}

void GameFacades::ShowParentGate(std::function<void()> action) {
    Trace("ShowParentGate");
    (void)action;  // the gate runs it after a right answer; without a gate the link stays closed
}

void GameFacades::GoToAppStore() {
    Trace("GoToAppStore");
}
void GameFacades::ShowLllBook() {
    Trace("ShowLllBook");
}
void GameFacades::ExitGame() {
    // Reported first, so the listener hears of the call before the exit logic runs.
    Trace("ExitGame");
    ExitLogic::Exit();
}
void GameFacades::MoreGameResetSystemState() {
    Trace("MoreGameResetSystemState");
}
void GameFacades::ShowMoreGames() {
    Trace("ShowMoreGames");
}
