/*
 * Refills the window on each show: it fetches the main-page records, makes `noApps` active when
 * there are none and hands the list view the result even when that is empty.
 */
#include "promo/MoreGameWindow.h"

#include "data/AssetsManager.h"
#include "promo/InterpolateNewMgr.h"
#include "ui/window/UtilsNode.h"

void MoreGameWindow::DoPauseKey() {
    Hide();
}

void MoreGameWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath);
}

void MoreGameWindow::DoInit() {
    // The base binds btnClose, which the click handler below needs, so it runs first.
    MoreWindowAutoProduce::DoInit();
    Bind(noApps, "noApps");
    SetOnClick(btnClose.Get(), [this] { Hide(); });
}

void MoreGameWindow::DoShow() {
    std::vector<InterpolateNewMgr::Record> list =
        InterpolateNewMgr::inst().GetAppList(InterpolateNewMgr::PosType::MainPage);
    UtilsNode::SetActive(noApps.Get(), list.empty());
    if (sv) sv->SetData(list);
}
