#include "game/PassWindow.h"

#include "data/AssetsManager.h"
#include "data/SoundClassify.h"
#include "data/SoundManager.h"
#include "game/GameFacades.h"
#include "game/KidGameWindow.h"

void PassWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath());
}

void PassWindow::DoInit() {
    PassWindowAutoProduce::DoInit();
    SetOnClick(btnHome.Get(), [this] { OnHome(); });
    SetOnClick(btnNext.Get(), [this] { OnNext(); });
    if (gameStarShow) gameStarShow->OnAniEnd = [this] { SetActive(top.Get(), false); };
}

void PassWindow::DoShow() {
    if (SoundManager* sm = SoundManager::inst()) sm->PlaySe(SoundClassify::SeType::Success);
}

void PassWindow::SetDataAndShow(float value) {
    Show();
    SetActive(top.Get(), true);
    if (gameStarShow) gameStarShow->Play(value);
    GameFacades::HideBanner();
}

// A second tap that slips in after the window has closed (a fast double tap, a key press) must not deal
// a second board on top of the first.
void PassWindow::OnNext() {
    if (!isShowing) return;
    Hide();
    GameFacades::ShowBanner();
    GameFacades::ShowIntersAds();
    KidGameWindow::inst()->UpLvl();
}

void PassWindow::DoPauseKey() {
    OnHome();
}

void PassWindow::OnHome() {
    if (!isShowing) return;
    Hide();
    KidGameWindow::inst()->Hide();
}
