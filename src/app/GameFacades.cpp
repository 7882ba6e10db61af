/*
 * Forwards the game's calls to the ads, the parent gate, the store entry, the picture book and the
 * promotion code. Most calls first report their own name through OnCall, when it is set, and then
 * pass to the subsystem. Where the window or entry can be null, the call ends after that report.
 */
#include "game/GameFacades.h"

#include "app/TinsuEntry.h"
#include "book/LllBookWindow.h"
#include "book/LllBookWrap.h"
#include "engine/scene/Node.h"
#include "gate/ParentCenterEnterWindow.h"
#include "promo/AdsWrap.h"
#include "promo/MoreGameBtn.h"
#include "promo/NetParamsExtends.h"
#include "ui/window/ExitLogic.h"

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

// An override of 0 or more wins, so 0 is returned even when the net record says 1. A negative
// override defers to the record, or gives 0 while there is none.
int GameFacades::IsParentCtrl() {
    if (parentCtrlOverride >= 0) return parentCtrlOverride;
    const auto& data = NetParamsExtends::inst().data;
    return data ? data->isParentCtrl : 0;
}

// The action is handed over to the gate window; without a window it is dropped, not run.
void GameFacades::ShowParentGate(std::function<void()> action) {
    Trace("ShowParentGate");
    if (ParentCenterEnterWindow* gate = ParentCenterEnterWindow::inst())
        gate->SetDataAndShow(ParentCenterEnterWindow::DoThingType::DoAction, false, std::move(action));
}

void GameFacades::GoToAppStore() {
    Trace("GoToAppStore");
    if (TinsuEntry::inst) TinsuEntry::inst->GoToAppStore();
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
    MoreGameBtn::ResetAll();
}
void GameFacades::ShowMoreGames() {
    Trace("ShowMoreGames");
    MoreGameBtn::OpenMoreGames();
}
void GameFacades::SetMoreGameDoClickBtn(engine::Node* button, std::function<void()> action) {
    // A null button, or one without a MoreGameBtn, leaves everything as it was.
    if (MoreGameBtn* b = button ? button->GetComponent<MoreGameBtn>() : nullptr)
        b->DoClickBtn = std::move(action);
}
