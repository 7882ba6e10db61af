#pragma once
// WindowTransformBase: one way of bringing a window on screen (a slide, for now). Play stores the end
// callback and hands the window to DoPlay; a transition calls ExcuteOnEnd once the window has arrived.
// A transition keeps one OnEnd: playing it again before it ends replaces the callback, so a transition
// that can still be running finishes its present run first (WindowTf_Move does). Main thread only.
#include <functional>

class Window;

class WindowTransformBase {
public:
    using Callback = std::function<void()>;

    virtual ~WindowTransformBase() = default;

    Callback OnEnd;

    // Nothing at all (not even _OnEnd) for a missing window.
    void Play(Window* win, Callback _OnEnd);

protected:
    virtual void DoPlay(Window* /*win*/) {}
    void ExcuteOnEnd();
};
