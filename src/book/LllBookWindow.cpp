/*
 * Runs the picture book's tabs and grid from the catalogue in LllBookMgr. DoInit wires the buttons
 * and listeners; after that, opening the window, choosing a tab and, while the window shows,
 * changing the language all end in freshList, which maps the chosen tab to a category and binds
 * its rows.
 */
#include "book/LllBookWindow.h"

#include "book/LllBookMgr.h"
#include "book/LllBookPicListItem.h"
#include "core/EventBroader.h"
#include "data/AssetsManager.h"
#include "data/LanguageManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/window/ZelTabElement.h"

void LllBookWindow::ReLoad() {
    (void)AssetsManager::inst().Load<engine::Node>(UIPath());
}

void LllBookWindow::DoInit() {
    LllBookWindowAutoProduce::DoInit();
    SetOnClick(btnHome.Get(), [this] { Hide(); });
    if (listView) {
        listView->OnClickEvent = [this](int index) {
            if (LllBookPicListItem* entry = listView ? listView->GetItem<LllBookPicListItem>(index) : nullptr)
                entry->Pop();
        };
    }
    if (ZelTab* tab = Tab.Get()) {
        tab->titles = LllBookMgr::inst().GetLllBookTypeNames();
        tab->Fresh();
        // Set after Fresh, so the first selection does not bind the grid before the window is shown.
        tab->OnTabChange = [this](int) { freshList(); };
    }
    EventBroader::inst().AddEvent(LanguageManager::OnLanguageChangeKey,
                                  EventListener(this, &LllBookWindow::OnLanguageChange));
}

void LllBookWindow::OnDestroy() {
    // A freshly built listener equals the one added in DoInit because target and method match;
    // without the removal the bus would keep calling a destroyed window.
    EventBroader::inst().RemoveEvent(LanguageManager::OnLanguageChangeKey,
                                     EventListener(this, &LllBookWindow::OnLanguageChange));
    LllBookWindowAutoProduce::OnDestroy();
}

void LllBookWindow::OnLanguageChange(const EventListener::Param&) {
    FreshTitles();
    // A hidden window can wait, as DoShow binds the grid again.
    if (isShowing) freshList();
}

// The tab buttons stay; only their captions change.
void LllBookWindow::FreshTitles() {
    ZelTab* tab = Tab.Get();
    if (!tab) return;
    tab->titles = LllBookMgr::inst().GetLllBookTypeNames();
    // Stops at the shorter list, so a button without a title keeps its caption.
    for (size_t i = 0; i < tab->tgs.size() && i < tab->titles.size(); ++i) {
        ZelTabElement* element = tab->tgs[i].Get();
        if (!element) continue;
        SetText(element->txt.Get(), tab->titles[i]);
        SetText(element->txt2.Get(), tab->titles[i]);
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
    // With types {0, 2, 3}, tab 1 gives category 2. An index outside the list is used as the type
    // itself: an empty catalogue turns tab 0 into type 0, which has no rows.
    const int32_t type = index >= 0 && index < static_cast<int>(mgr.types.size()) ? mgr.types[index] : index;
    listView->SetData(mgr.GetLllBookByType(type));
    // A new list starts at its top.
    if (engine::ScrollRect* sv = listView->sv.Get()) {
        sv->StopMovement();
        sv->SetVerticalNormalizedPosition(1);
    }
}
