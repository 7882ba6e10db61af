/*
 * Keeps the window stack as an ordered vector of references and brings node order, depth and input
 * focus into line with it. Adding and silent raising share PutOnTop, and AddWindow then notifies
 * the window. Removal moves the focus but does not renumber, so depths can have gaps until the
 * next PutOnTop.
 */
#include "ui/window/WindowManager.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"
#include "ui/window/UtilsNode.h"
#include "ui/window/Window.h"

Window* WindowManager::topWindow() const {
    return windows.empty() ? nullptr : windows.back().Get();
}

Window* WindowManager::GetWindow(int index) const {
    if (index < 0 || index >= WindowCount()) return nullptr;
    return windows[index].Get();
}

bool WindowManager::IsShowing(const Window* w) {
    return w->isShowing;
}

const std::type_info& WindowManager::TypeOf(const Window* w) {
    // Window has virtual functions, so typeid of the object gives its most derived class. w must
    // not be null; the header's templates check that first.
    return typeid(*w);
}

void WindowManager::AddWindow(Window* win) {
    if (!win) return;
    PutOnTop(win);
    win->NotifyOnTop();
}

void WindowManager::SetTopUnExcuteShowTop(Window* win) {
    if (!win) return;
    PutOnTop(win);
}

void WindowManager::PutOnTop(Window* win) {
    // Erasing first keeps a window in the stack at most once: raising A in A, B, C gives B, C, A.
    std::erase_if(windows, [win](const engine::Ref<Window>& w) { return w == win; });
    windows.emplace_back(win);
    // Must precede Fresh, whose sibling indices count among the children of the window layer.
    UtilsNode::SetParent(win->node(), parent.Get(), true, false);
    Fresh();
    FocusTop();
    engine::UiSystem::Get().Events().Settle();  // a tap already on its way does not land on the new top
}

void WindowManager::FocusTop() const {
    Window* top = topWindow();
    engine::UiSystem::Get().SetFocusRoot(top ? top->node() : nullptr);
}

void WindowManager::RemoveWindow(Window* win) {
    if (!win) return;
    std::erase_if(windows, [win](const engine::Ref<Window>& w) { return w == win; });
    FocusTop();
    engine::UiSystem::Get().Events().Settle();  // nor on the window it uncovers
    // Told even when win was not in the stack: a repeated Hide repeats the notification.
    if (Window* top = topWindow()) top->NotifyOnTop();
}

void WindowManager::Fresh() {
    // With StartDepth 100 the windows get 101, 102 and so on. An entry whose window is gone uses
    // up a sibling index but no depth.
    int counter = StartDepth;
    for (size_t i = 0; i < windows.size(); ++i) {
        Window* w = windows[i].Get();
        if (!w) continue;
        if (w->node()) w->node()->SetSiblingIndex(static_cast<int>(i));
        w->depth = counter + 1;
        counter = w->depth;
    }
}
