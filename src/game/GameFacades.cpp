#include "game/GameFacades.h"

#include "book/LllBookWindow.h"
#include "book/LllBookWrap.h"
#include "gate/ParentCenterEnterWindow.h"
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
    return parentCtrlOverride >= 0 ? parentCtrlOverride : 0;
}

void GameFacades::ShowParentGate(std::function<void()> action) {
    Trace("ShowParentGate");
    if (ParentCenterEnterWindow* gate = ParentCenterEnterWindow::inst())
        gate->SetDataAndShow(ParentCenterEnterWindow::DoThingType::DoAction, false, std::move(action));
}

void GameFacades::GoToAppStore() {
    Trace("GoToAppStore");
}
void GameFacades::ShowLllBook() {
    Trace("ShowLllBook");
    if (LllBookWindow* book = LllBookWindow::inst()) book->Show();
}
void GameFacades::UnLockPicture(std::string_view folder, int32_t index) {
    Trace("UnLockPicture");
    LllBookWrap::UnLockPicture(folder, index);
}
void GameFacades::ExitGame() {
    Trace("ExitGame");
    ExitLogic::Exit();
}
void GameFacades::MoreGameResetSystemState() {
    Trace("MoreGameResetSystemState");
}
void GameFacades::ShowMoreGames() {
    Trace("ShowMoreGames");
}
