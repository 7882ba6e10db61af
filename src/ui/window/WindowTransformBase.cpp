#include "ui/window/WindowTransformBase.h"

#include "core/UtilsEvent.h"

void WindowTransformBase::Play(Window* win, Callback _OnEnd) {
    if (!win) return;
    OnEnd = std::move(_OnEnd);
    DoPlay(win);
}

void WindowTransformBase::ExcuteOnEnd() {
    Callback end = OnEnd;  // the callback may start this transition again, which replaces OnEnd
    UtilsEvent::Excute(end);
}
