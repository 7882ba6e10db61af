#include "book/LllBookWindow.h"

#include "book/LllBookMgr.h"
#include "data/AssetsManager.h"
#include "engine/ui/ScrollRect.h"

void LllBookWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath());
}

void LllBookWindow::DoInit() {
    LllBookWindowAutoProduce::DoInit();
    SetOnClick(btnHome.Get(), [this] { Hide(); });
    if (ZelTab* tab = Tab.Get()) {
        tab->titles = LllBookMgr::inst().GetLllBookTypeNames();
        tab->Fresh();
        // Set after Fresh, so the first selection does not bind the grid before the window is shown.
        tab->OnTabChange = [this](int) { freshList(); };
    }
}

void LllBookWindow::DoShow() {
    freshList();
}

// The tab at position i lists the category that came i-th in the catalogue.
void LllBookWindow::freshList() {
    if (!listView) return;
    const LllBookMgr& mgr = LllBookMgr::inst();
    const int index = Tab ? Tab->CurSelected() : 0;
    const int32_t type = index >= 0 && index < static_cast<int>(mgr.types.size()) ? mgr.types[index] : index;
    listView->SetData(mgr.GetLllBookByType(type));
    // A new list starts at its top.
    if (engine::ScrollRect* sv = listView->sv.Get()) {
        sv->StopMovement();
        sv->SetVerticalNormalizedPosition(1);
    }
}
