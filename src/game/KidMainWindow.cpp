/*
 * Wires the menu's buttons: the categories go through doWindow into the game window, while the
 * others call GameFacades for the picture book, more games and the store rating. The banner is
 * asked for in DoTop and hidden by the book and more-games handlers.
 */
#include "game/KidMainWindow.h"

#include "data/AssetsManager.h"
#include "game/GameFacades.h"
#include "game/KidGameWindow.h"

void KidMainWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath());
}

void KidMainWindow::DoInit() {
    KidMainWindowAutoProduce::DoInit();
    SetOnClick(btnAnimal.Get(), [this] { doWindow("animal"); });
    SetOnClick(btnShape.Get(), [this] { doWindow("shape"); });
    SetOnClick(btnTraffic.Get(), [this] { doWindow("traffic"); });
    SetOnClick(btnFood.Get(), [this] { doWindow("food"); });
    SetOnClick(btnStar.Get(), [this] { OnStar(); });
    // The more-games button opens its window itself; the menu only hides the banner first.
    if (btnMoreGame)
        GameFacades::SetMoreGameDoClickBtn(btnMoreGame->node(), [] { GameFacades::HideBanner(); });
    SetOnClick(btn_tujian.Get(), [] {
        GameFacades::ShowLllBook();
        GameFacades::HideBanner();
    });
}

void KidMainWindow::DoShow() {
    PlayAni();
}

void KidMainWindow::DoTop() {
    Window::DoTop();
    // The sound switch may have been flipped on the game screen while this window stayed enabled below.
    if (btn_se) btn_se->ResetToSystemState();
    GameFacades::ShowBanner();
}

void KidMainWindow::DoPauseKey() {
    GameFacades::ExitGame();
}

void KidMainWindow::doWindow(const std::string& v) {
    KidGameWindow* game = KidGameWindow::inst();
    if (!game) return;
    game->lvl = 0;
    // Level and path must be in place before Show, because the game window deals its first board
    // from them.
    game->path = v;
    game->Show();
}

void KidMainWindow::ResetSystemStatus() {
    GameFacades::MoreGameResetSystemState();
    // Off the top the banner is left alone; DoTop asks for it when the menu is back on top.
    if (isTop()) GameFacades::ShowBanner();
}

void KidMainWindow::PlayAni() {
    if (gameTwG) gameTwG->Excute();
}

void KidMainWindow::pAction() {
    GameFacades::GoToAppStore();
}

void KidMainWindow::OnStar() {
    // Only the value 1 puts the parent gate before the store; pAction then runs from the gate's
    // callback, which looks the menu up again instead of capturing this.
    if (GameFacades::IsParentCtrl() != 1) {
        GameFacades::GoToAppStore();
        return;
    }
    GameFacades::ShowParentGate([] {
        if (KidMainWindow* menu = KidMainWindow::inst()) menu->pAction();
    });
}
