#pragma once
// LllBookWindow: the picture book. One tab per category (titles in the language current when the book is
// first opened), and a scrolling grid of the category's pictures: found ones with their names, the others
// locked. The menu's book button opens it; the home button and the Back key close it. The chosen tab stays
// chosen between openings, and the grid is bound again at every opening, so pictures found since show.
// Entries and tab buttons are pooled: only the first opening creates nodes.
#include "book/LllBookWindowAutoProduce.h"

class LllBookWindow : public LllBookWindowAutoProduce {
public:
    static LllBookWindow* inst() { return Window::Produce(_inst, UIPath()); }

protected:
    void ReLoad() override;
    void DoInit() override;
    void DoShow() override;

private:
    void freshList();

    static inline engine::Ref<LllBookWindow> _inst;
    static const char* UIPath() { return "lllbookwindow"; }
};
