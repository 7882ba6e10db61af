#pragma once
// LllBookWindow: the picture book. One tab per category, and a scrolling grid of the category's pictures:
// found ones with their names, the others locked. The menu's book button opens it; the home button and the
// Back key close it. The chosen tab stays chosen between openings, and the grid is bound again at every
// opening, so pictures found since show. Entries and tab buttons are pooled: only the first opening creates
// nodes. A change of language renames the tabs and the shown pictures at once.
#include "book/LllBookWindowAutoProduce.h"
#include "core/EventListener.h"

class LllBookWindow : public LllBookWindowAutoProduce {
public:
    static LllBookWindow* inst() { return Window::Produce(_inst, UIPath()); }

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;
    void OnDestroy() override;

private:
    void freshList();
    void FreshTitles();
    void OnLanguageChange(const EventListener::Param&);

    static inline engine::Ref<LllBookWindow> _inst;
    static const char* UIPath() { return "lllbookwindow"; }
};
